// A whole visit of each salon played by the desktop game itself, headless, from a script of
// the runner's commands, and read back from its trace: every stage's end sound in order, the
// photo as a PNG file, "savePhoto" and the desktop host's gallery copy, and the way out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/shell_test_rig.h"
#include "platform/image/png_decoder.h"
#include "platform/store/settings_store.h"
#include "salon/salon_scenes.h"
#include "services/settings_keys.h"
#include "support/run_game.h"
#include "support/salon_visit_script.h"

namespace salontest {
namespace {

using salon::AnimalTable;
using shelltest::Event;

const std::string kGame = TUFT_BINARY_DIR "/tuftalon";
const std::string kAssets = TUFT_BINARY_DIR "/assets";

// One run of the test. The table is held as a function and called when the test runs, so no table
// is needed while the parameters are set up before main.
struct Play {
    const char* name;
    const AnimalTable& (*table)();
    bool challenge;
};

// The animal's name alone appears twice in the list, and googletest wants each name to be unique;
// the mode makes it so, as in CatChallenge and CatFree.
std::string playName(const testing::TestParamInfo<Play>& info) {
    return std::string(info.param.name) + (info.param.challenge ? "Challenge" : "Free");
}

// A file that can't be opened gives an empty list, which the test then reports as its first sound
// missing.
std::vector<Event> readTrace(const std::string& path) {
    std::vector<Event> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(shelltest::readEvent(line));
    return out;
}

bool isPng(const std::string& path) {
    // Binary mode matters, because the signature holds a carriage return and a line feed that text
    // mode may change on some systems.
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A file shorter than eight bytes leaves the stream failed and counts as no PNG.
    return in && std::string(sig, 8) == "\x89PNG\r\n\x1a\n";
}

// The pixel at design point P of a full-screen picture (design origin bottom left).
std::vector<std::uint8_t> pixelAt(const loom::Image& img, loom::Point p) {
    const int x = static_cast<int>(p.x * img.width / 960.0f);
    // Rows are stored from the top while design y counts from the bottom, hence the flip: in a
    // picture 640 high, y 40 is row 640 - 1 - 40 = 599. P must lie inside the design area, with y
    // below 640, or the row would be -1.
    const int y = img.height - 1 - static_cast<int>(p.y * img.height / 640.0f);
    // Four bytes a pixel. At 960 by 640 the point (280, 40) begins at byte (599 * 960 + 280) * 4 =
    // 2301280.
    const size_t at = (static_cast<size_t>(y) * img.width + x) * 4;
    return {img.pixels.begin() + at, img.pixels.begin() + at + 4};
}

class SalonScript : public testing::TestWithParam<Play> {};

TEST_P(SalonScript, WholeVisitFromTheCommandLine) {
    const AnimalTable& animal = GetParam().table();
    const bool challenge = GetParam().challenge;
    if (!std::filesystem::exists(kGame)) GTEST_SKIP() << "the game is not built";
    bool shipped = false;
    // The same three places that SalonRig::realDataHas looks in; without the animal's file in one
    // of them the visit can't be played and the test is skipped.
    for (const char* sub : {"", "/Armatures", "/scenes"})
        shipped = shipped || std::filesystem::exists(kAssets + sub + "/" + animal.animalFile);
    if (!shipped) GTEST_SKIP() << "no data files for " << animal.className;

    shelltest::TempFolder folder;
    const std::string data = folder.path() + "/data", gallery = folder.path() + "/gallery";
    std::filesystem::create_directories(data);
    // What the selection screens would have stored before the salon.
    {
        // The block closes the store before the game starts, as the game is a separate process
        // that opens the same file through --data-dir.
        loom::SettingsStore store;
        ASSERT_TRUE(store.open(data + "/settings.db"));
        store.setBool(keys::ModeSelection, challenge);
        // Style 9 and colour 4 have to agree with the numbers given to visitScript below, so that
        // the visit picks what was asked for.
        store.setInt(keys::StyleNo, 9);
        store.setInt(keys::HairColour, 4);
        store.close();
    }
    const std::string script = folder.path() + "/visit.txt";
    const std::string controlsShown = folder.path() + "/controls.png";
    std::ofstream(script) << tuft_test::visitScript(animal, challenge, 9, 4,
                                                    {.finished = controlsShown});
    const std::string trace = folder.path() + "/trace.jsonl";
    const int status = tuft_test::runGameBinary(
        kGame,
        {"--headless", "--no-ads", "--assets", kAssets, "--start", animal.className, "--script",
         script, "--trace", trace, "--data-dir", data, "--gallery-dir", gallery},
        folder.path() + "/stderr.txt");
    // Stands before the check of the exit status, so the files of a failed run are kept too. A
    // later run of the same case overwrites them.
    if (std::getenv("SALON_TEST_KEEP"))  // for a person debugging a script
        std::filesystem::copy(folder.path(),
                              std::string("/tmp/salon-keep-") + playName({GetParam(), 0}),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(status, 0) << "see " << folder.path() << "/stderr.txt";
    const std::vector<Event> events = readTrace(trace);

    std::vector<std::string> heard, out, scenes;
    int captures = 0, galleryCopies = 0;
    for (const Event& e : events) {
        if (e.ev == "effect") heard.push_back(e.get("file"));
        if (e.ev == "scene") scenes.push_back(e.get("name"));
        if (e.ev == "capture" && e.get("ok") == "true") ++captures;
        if (e.ev == "gallery") ++galleryCopies;
        if (e.ev == "native" && e.get("dir") == "out") {
            const std::string json = e.get("json");
            // Other outgoing messages are passed over, so the comparison at the end says that
            // "savePhoto" was sent exactly once and nothing about the rest.
            if (json.find("\"savePhoto\"") != std::string::npos) out.push_back("savePhoto");
        }
    }
    // The expected sounds in playing order. Three of them depend on the case: the towel's end
    // sound, the straightener's second one and the congratulation, which belongs to challenge
    // mode.
    std::vector<std::string> ends = {"sounds/shampooend.mp3", "sounds/showerend.mp3"};
    if (animal.tools[2].endSound) ends.push_back("sounds/towelend.mp3");
    for (const char* e :
         {"sounds/dryerend.mp3", "sounds/comb-layersend.mp3", "sounds/hand-showerend.mp3",
          "sounds/cuttingend.mp3", "sounds/while-growend.mp3", "sounds/select-hairs1.mp3",
          "sounds/staitner-layersend2.mp3"})
        ends.push_back(e);
    if (animal.straightener == salon::StraightenerShow::Long)
        ends.push_back("sounds/staitner-layersend1.mp3");
    for (const char* e : {"sounds/select-hair-design.mp3", "sounds/colour-done.mp3",
                          "sounds/camera.mp3", "sounds/save.mp3"})
        ends.push_back(e);
    if (challenge) ends.push_back("sounds/congratulation.mp3");
    auto at = heard.begin();
    for (const std::string& e : ends) {
        // The search goes on from the last match, so other effects may lie between but the order
        // has to hold. Unlike inOrder, it names the sound at which the row broke.
        at = std::find(at, heard.end(), e);
        ASSERT_NE(at, heard.end()) << e << " missing or out of order";
        ++at;
    }
    // Which of the colour sounds plays changes from visit to visit, so the test counts files from
    // their folder and asks for exactly one.
    EXPECT_EQ(std::count_if(
                  heard.begin(), heard.end(),
                  [](const std::string& f) { return f.rfind("sounds/HairColourExp/", 0) == 0; }),
              1);
    if (!animal.tools[2].endSound) {
        // The search above lets extra sounds through, so silence has to be checked on its own.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "sounds/towelend.mp3"), 0);
    }

    EXPECT_EQ(captures, 1);
    const std::string photoFile = data + "/" + salon::kPhotoFile;
    EXPECT_TRUE(isPng(photoFile));
    // The photo is the scene without the controls: where home, sound, camera and done stand
    // on the frame shot just before, it shows something else.
    const loom::ImageRef photo = loom::loadPngFile(photoFile);
    const loom::ImageRef shown = loom::loadPngFile(controlsShown);
    ASSERT_TRUE(photo && shown);
    // Equal sizes first: pixelAt scales a design point by each picture's own size, and the points
    // compare like with like only if these agree.
    ASSERT_EQ(photo->width, shown->width);
    ASSERT_EQ(photo->height, shown->height);
    std::vector<float> controlsX = {40, 120, 200};
    // The fourth control, at x 280, is on the screen in challenge mode alone; in free mode both
    // pictures could show the same thing there.
    if (challenge) controlsX.push_back(280);
    for (float x : controlsX) {
        SCOPED_TRACE(x);
        EXPECT_NE(pixelAt(*photo, {x, 40}), pixelAt(*shown, {x, 40}));
    }
    EXPECT_EQ(out, std::vector<std::string>{"savePhoto"});
    EXPECT_EQ(galleryCopies, 1);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), animal.className);
    // The last scene in the trace proves the way out was taken, and not just that the script came
    // to its end.
    EXPECT_EQ(scenes.back(), "GamePlaySceneSelection");
}

// Each animal is played in both modes, since the mode changes the controls and the closing sound.
INSTANTIATE_TEST_SUITE_P(FourAnimals, SalonScript,
                         testing::Values(Play{"Cat", &salon::catTable, true},
                                         Play{"Cat", &salon::catTable, false},
                                         Play{"Giraffe", &salon::giraffeTable, true},
                                         Play{"Giraffe", &salon::giraffeTable, false},
                                         Play{"Lion", &salon::lionTable, true},
                                         Play{"Lion", &salon::lionTable, false},
                                         Play{"Tiger", &salon::tigerTable, true},
                                         Play{"Tiger", &salon::tigerTable, false}),
                         playName);

}  // namespace
}  // namespace salontest
