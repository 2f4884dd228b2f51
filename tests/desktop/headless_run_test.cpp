// The desktop game as a black box: options, scripts, shots, the trace and exit statuses.

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <regex>
#include <set>

#include "desktop_run.h"
#include "platform/base/log.h"
#include "platform/image/png_decoder.h"

namespace {

using desktoptest::RunFolder;
using desktoptest::RunResult;
using desktoptest::runTuftalon;

// Distinct colours in a picture, sampled: a blank or broken frame has one or two.
size_t colourCount(const loom::Image& img) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4 * 97) {
        seen.insert(uint32_t(img.pixels[i]) << 16 | uint32_t(img.pixels[i + 1]) << 8 |
                    img.pixels[i + 2]);
    }
    return seen.size();
}

TEST(HeadlessRun, ShotsAreWholeScreenPicturesOfWhatIsShowing) {
    RunFolder f;
    auto r = runTuftalon(f, "wait 0.1\nshot first.png\nwait 2\nshot loading.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"first.png", "loading.png"}) {
        loom::setLogEcho(false);
        auto img = loom::loadPngFile((r.dir / name).string());
        ASSERT_TRUE(img) << name << " is not a PNG";
        EXPECT_EQ(img->width, 960);
        EXPECT_EQ(img->height, 640);
    }
    auto loading = loom::loadPngFile((r.dir / "loading.png").string());
    EXPECT_GT(colourCount(*loading), 20u) << "the loading screen shows its pictures";
}

TEST(HeadlessRun, TraceIsOneJsonObjectPerLineInTimeOrderAndEndsWithExit) {
    RunFolder f;
    auto r = runTuftalon(f, "wait 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.trace.empty());
    double last = -1;
    for (const auto& line : r.trace) {
        json_error_t error;
        json_t* obj = json_loads(line.c_str(), 0, &error);
        ASSERT_TRUE(obj && json_is_object(obj)) << line;
        double t = json_number_value(json_object_get(obj, "t"));
        EXPECT_GE(t, last) << line;
        last = t;
        EXPECT_TRUE(json_is_string(json_object_get(obj, "ev"))) << line;
        json_decref(obj);
    }
    EXPECT_TRUE(r.traced(R"("ev":"scene","name":"Policy")"));
    EXPECT_TRUE(r.traced(R"("ev":"scene","name":"Splash")"));
    EXPECT_NE(r.trace.back().find(R"("ev":"exit","status":0)"), std::string::npos)
        << r.trace.back();
}

TEST(HeadlessRun, MistakesEndTheRunWithAClearStatus) {
    struct Case {
        const char* script;
        std::vector<std::string> extra;
        int status;
        const char* says;
    } cases[] = {
        {"wait 1\ntap no/such/node\n", {}, 3, "no node 'no/such/node'"},
        {"wait 1\nfly 3\n", {}, 2, "line 2: unknown command 'fly'"},
        {"wait 1\n", {"--start", "NoSuchScreen"}, 2, "no screen called NoSuchScreen"},
        {"wait 1\n", {"--assets", "/nonexistent/assets"}, 2, "no data files"},
        {"wait 1\n", {"--bogus"}, 2, "unknown option --bogus"},
        {"wait 1\n", {"--draw", "gpu"}, 2, "--draw takes auto, sdl or software, not gpu"},
    };
    for (const auto& c : cases) {
        RunFolder f;
        auto r = runTuftalon(f, c.script, c.extra);
        EXPECT_EQ(r.status, c.status) << c.script << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << "stderr: " << r.err;
    }
}

// Finger moves on the main menu write "eye position  = ..." lines: the trace keeps every one,
// the console shows them only with --verbose, and a warning (the feed server not answering)
// always.
TEST(HeadlessRun, TheConsoleShowsDebugLinesOnlyWhenAskedAndWarningsAlways) {
    const std::string script = "wait 6\ndrag 200 300 700 400 10\nwait 0.5\n";
    struct Case {
        std::vector<std::string> extra;
        bool eyesOnConsole;
    };
    for (const Case& c : {Case{{}, false}, Case{{"--verbose"}, true}}) {
        SCOPED_TRACE(c.eyesOnConsole ? "--verbose" : "plain");
        RunFolder f;
        auto r = runTuftalon(f, script, c.extra);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.traced("eye position  = ")) << "the trace lost the debug lines";
        EXPECT_EQ(r.err.find("eye position") != std::string::npos, c.eyesOnConsole) << r.err;
        EXPECT_NE(r.err.find("big-banner feed not loaded"), std::string::npos) << r.err;
    }
}

TEST(HeadlessRun, SettingsLiveInTheDataFolderAcrossRuns) {
    RunFolder f;
    auto first = runTuftalon(f, "wait 1\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(first.dir / "data" / "settings.db"));
    auto second = runTuftalon(f, "wait 1\n");
    EXPECT_EQ(second.status, 0) << second.err;
}

}  // namespace

namespace {

TEST(HeadlessRun, TheSameScriptGivesTheSameTraceWhileTheLaunchFeedsAreAnswered) {
    // The launch asks for both feeds (from a closed port, answered at once). Everything the
    // game does by itself comes at the same game time and in the same order in every run.
    // The answers are the same too, but not their frame: while a request is out, game time
    // keeps to real time, so on a busy machine an answer may land a frame or two later.
    RunFolder a, b;
    auto first = runTuftalon(a, "wait 1.5\n");
    auto second = runTuftalon(b, "wait 1.5\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_TRUE(first.traced(R"("ev":"http")"));
    struct Split {
        std::vector<std::string> own;      // in trace order, times and all
        std::vector<std::string> answers;  // what the feed answers led to, without times
    };
    auto split = [](const RunResult& run) {
        Split out;
        const std::string folder = run.dir.string();
        for (std::string l : run.trace) {
            for (auto at = l.find(folder); at != std::string::npos; at = l.find(folder))
                l.replace(at, folder.size(), "DIR");
            const bool answer = l.find(R"("ev":"http")") != std::string::npos ||
                                l.find(R"("text":"http: )") != std::string::npos ||
                                l.find(R"("text":"promotion: )") != std::string::npos;
            if (!answer) {
                out.own.push_back(l);
                continue;
            }
            // The time, and the milliseconds libcurl says it took to be refused.
            l = std::regex_replace(l, std::regex(R"(^\{"t":[0-9.]+,)"), "{");
            l = std::regex_replace(l, std::regex(R"( after [0-9]+ ms)"), "");
            out.answers.push_back(l);
        }
        // The two answers of one frame may come in either order.
        std::sort(out.answers.begin(), out.answers.end());
        return out;
    };
    const Split one = split(first), two = split(second);
    EXPECT_EQ(one.own, two.own);
    EXPECT_EQ(one.answers, two.answers);
    EXPECT_EQ(one.answers.size(), 6u) << "a request line, a status and the game's line, twice";
}

}  // namespace
