// The same scripted visit draws the same frames and writes the same trace on every processor
// and compiler the game is built for: each animal's visit is played by the real binary,
// headless, and three of its frames (halfway through the shower, finished, and the saved
// photo) and its trace are compared with digests pinned in tests/pinned/digests/. CI runs this
// on x86 and on the arm64 build under qemu against the same digests.
//
// After an intended change to the art or to what the game draws, write the digests afresh
// (on any processor) and commit them:
//
//   cmake --build build --target pin_frames
//
// A frame that differs is kept as build/pinned-frames/ANIMAL-FRAME.png, and the trace as
// build/pinned-frames/ANIMAL-trace.txt, to compare with the same files from another build.

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "desktop/desktop_run.h"
#include "platform/image/png_decoder.h"
#include "salon/salon_scenes.h"
#include "support/salon_visit_script.h"

namespace {

namespace fs = std::filesystem;
using desktoptest::RunFolder;
using desktoptest::runTuftalon;

const fs::path kDigestFolder = fs::path(TUFT_SOURCE_DIR) / "tests/pinned/digests";
const fs::path kKeptFolder = fs::path(TUFT_BINARY_DIR) / "pinned-frames";

struct Visit {
    const char* name;
    const salon::AnimalTable& (*table)();
    int style, colour;  // from 1; above 6 is on a grid's second page
};

// 64-bit FNV-1a: small, and the same on every processor.
std::uint64_t digestOf(const void* data, std::size_t size,
                       std::uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The frame's size and RGBA pixels as decoded, so that how the PNG file was compressed
// plays no part. Empty when the file is not a picture.
std::string frameDigest(const fs::path& png) {
    const loom::ImageRef image = loom::loadPngFile(png.string());
    if (!image) return {};
    const int size[2] = {image->width, image->height};
    return hex(digestOf(image->pixels.data(), image->pixels.size(), digestOf(size, sizeof size)));
}

// A network answer comes back in real time, so the game frame it lands on can differ from
// run to run: the http event, the client's log line and the promotion code's log line of it.
bool isNetworkAnswer(const std::string& ev, const std::string& text) {
    return ev == "http" ||
           (ev == "log" && (text.rfind("http: ", 0) == 0 || text.rfind("promotion: ", 0) == 0));
}

// The trace as compared: every line in order, with the run's folder written as "RUN" and the
// clock time in the gallery copy's name as "DATE_TIME"; then the network answers apart,
// sorted and without their times or the milliseconds they took.
std::string canonicalTrace(const std::vector<std::string>& trace, const std::string& runDir) {
    static const std::regex kGalleryName("Tuftalon_[0-9]{8}_[0-9]{6}");
    std::string game, network;
    std::vector<std::string> answers;
    for (std::string line : trace) {
        for (std::size_t at; (at = line.find(runDir)) != std::string::npos;)
            line.replace(at, runDir.size(), "RUN");
        line = std::regex_replace(line, kGalleryName, "Tuftalon_DATE_TIME");
        json_t* event = json_loads(line.c_str(), 0, nullptr);
        const char* ev = event ? json_string_value(json_object_get(event, "ev")) : nullptr;
        const char* text = event ? json_string_value(json_object_get(event, "text")) : nullptr;
        if (ev && isNetworkAnswer(ev, text ? text : "")) {
            json_object_del(event, "t");
            char* untimed = json_dumps(event, JSON_COMPACT | JSON_SORT_KEYS);
            static const std::regex kTook("after [0-9]+ ms");
            answers.push_back(std::regex_replace(untimed, kTook, "after N ms"));
            std::free(untimed);
        } else {
            game += line + "\n";
        }
        json_decref(event);
    }
    std::sort(answers.begin(), answers.end());
    for (const std::string& a : answers) network += a + "\n";
    return game + "network answers, in any order:\n" + network;
}

using Pins = std::map<std::string, std::string>;  // what -> digest

Pins readPins(const fs::path& file) {
    Pins pins;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        if (space != std::string::npos) pins[line.substr(0, space)] = line.substr(space + 1);
    }
    return pins;
}

void writePins(const fs::path& file, const std::string& animal, const Pins& pins) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "# Digests of the pinned " << animal << " visit (tests/pinned/pinned_frames_test.cpp).\n"
        << "# Written by: cmake --build build --target pin_frames\n";
    for (const char* what : {"mid-treatment", "finished", "photo", "trace"})
        out << what << " " << pins.at(what) << "\n";
}

// gtest names each case by its animal; this keeps the failure lines short too.
void PrintTo(const Visit& visit, std::ostream* out) {
    *out << visit.name;
}

class PinnedVisit : public testing::TestWithParam<Visit> {};

TEST_P(PinnedVisit, FramesAndTraceAreThePinnedOnes) {
    const Visit& visit = GetParam();
    const salon::AnimalTable& animal = visit.table();
    RunFolder folder;
    const fs::path mid = folder.path() / "mid-treatment.png";
    const fs::path finished = folder.path() / "finished.png";
    const std::string script = tuft_test::visitScript(animal, false, visit.style, visit.colour,
                                                      {finished.string(), mid.string()});
    const std::string assets = std::getenv("TUFT_ASSETS") ? std::getenv("TUFT_ASSETS") : "";
    std::vector<std::string> options = {"--no-ads", "--start", animal.className};
    if (!assets.empty()) options.insert(options.end(), {"--assets", assets});
    const auto run = runTuftalon(folder, script, options);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::map<std::string, fs::path> frames = {
        {"mid-treatment", mid},
        {"finished", finished},
        {"photo", folder.path() / "data" / salon::kPhotoFile},
    };
    Pins seen;
    for (const auto& [what, file] : frames) {
        seen[what] = frameDigest(file);
        ASSERT_FALSE(seen[what].empty()) << "the visit left no picture " << file;
    }
    const std::string trace = canonicalTrace(run.trace, folder.path().string());
    seen["trace"] = hex(digestOf(trace.data(), trace.size()));

    const fs::path pinFile = kDigestFolder / (std::string(visit.name) + ".txt");
    if (std::getenv("TUFT_PIN_WRITE")) {
        writePins(pinFile, visit.name, seen);
        std::printf("pinned %s\n", pinFile.c_str());
        return;
    }
    const Pins pinned = readPins(pinFile);
    for (const auto& [what, digest] : seen) {
        const auto it = pinned.find(what);
        const std::string want = it == pinned.end() ? "(none)" : it->second;
        if (digest == want) continue;
        fs::create_directories(kKeptFolder);
        const fs::path kept = kKeptFolder / (std::string(visit.name) + "-" + what +
                                             (what == "trace" ? ".txt" : ".png"));
        if (what == "trace")
            std::ofstream(kept) << trace;
        else
            fs::copy_file(frames.at(what), kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << (what == "trace" ? "the trace" : "the " + what + " frame") << " of the "
                      << visit.name << " visit changed: digest " << digest << ", pinned " << want
                      << " in " << pinFile << "; this build's is kept as " << kept
                      << ". After an intended change: cmake --build build --target pin_frames";
    }
}

INSTANTIATE_TEST_SUITE_P(FourAnimals, PinnedVisit,
                         testing::Values(Visit{"cat", &salon::catTable, 3, 8},
                                         Visit{"giraffe", &salon::giraffeTable, 8, 2},
                                         Visit{"lion", &salon::lionTable, 5, 11},
                                         Visit{"tiger", &salon::tigerTable, 11, 5}),
                         [](const testing::TestParamInfo<Visit>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
