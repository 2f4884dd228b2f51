// A whole visit to the cat salon through the real binary, as a player's script: every tool,
// a style and a colour, the big banner closed, two photos (one saved) and home. Headless
// runs are flat out, so this also holds the runner to landing a photo on fixed frames.

#include <gtest/gtest.h>
#include <jansson.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop_run.h"

namespace {

using desktoptest::RunFolder;
using desktoptest::runTuftalon;

std::string catVisitScript() {
    std::ostringstream s;
    auto tool = [&](int i, int moves, double wait) {
        s << "carry SpaCat.csb:btn" << i << " SpaCat.csb:dummy " << moves << "\nwait " << wait
          << "\n";
    };
    s << "wait 6\n";
    tool(0, 245, 3);    // shampoo
    tool(1, 245, 3);    // shower
    tool(2, 245, 3);    // towel
    tool(3, 1010, 3);   // dryer
    tool(4, 245, 7.5);  // comb, then the second set of tools
    tool(5, 3, 7.5);    // hand shower
    tool(6, 3, 6.5);    // scissors
    tool(7, 1010, 3);   // growth spray
    tool(8, 245, 3);    // rollers
    tool(9, 3, 12);     // straightener, then the style grid and the bottle
    s << "tap SpaCat.csb:btn10\nwait 1.5\n"
         "tap SpaCat.csb:Stylegrid/item2\nwait 3.6\n"
         "tap SpaCat.csb:Colourgrid/item4\nwait 3.6\n";
    tool(11, 245, 11);  // the colour bottle; the ad-loading overlay and the banner come
    s << "tap promotion/BigBannerland.csb:cross\nwait 2.5\n"
         "tap 200 40\nwait 4\n"                    // a photo; the frame comes in
         "tap snapShot.csb:frame/save\nwait 1\n"   // saved
         "tap 200 40\nwait 4\n"                    // a second photo
         "tap snapShot.csb:frame/cross\nwait 1\n"  // closed unsaved
         "tap 40 40\nwait 1\n";                    // home
    return s.str();
}

// The game time and event name of each trace line that is one of EVENTS.
std::vector<std::pair<double, std::string>> events(const std::vector<std::string>& trace,
                                                   const std::vector<std::string>& names) {
    std::vector<std::pair<double, std::string>> out;
    for (const std::string& line : trace) {
        json_t* obj = json_loads(line.c_str(), 0, nullptr);
        if (!obj) continue;
        std::string ev = json_string_value(json_object_get(obj, "ev"));
        if (const char* file = json_string_value(json_object_get(obj, "file")))
            ev += std::string(" ") + file;
        if (const char* name = json_string_value(json_object_get(obj, "name")))
            ev += std::string(" ") + name;
        for (const std::string& n : names)
            if (ev == n) out.push_back({json_number_value(json_object_get(obj, "t")), ev});
        json_decref(obj);
    }
    return out;
}

TEST(SalonVisitRun, PhotosLandOnTheFramesAfterTheCameraAndTheVisitEndsAtHome) {
    RunFolder f;
    auto r = runTuftalon(f, catVisitScript(), {"--start", "GamePlaySceneCatSpa", "--no-ads"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto seen = events(r.trace, {"effect sounds/camera.mp3", "capture", "gallery",
                                 "scene GamePlaySceneSelection"});
    std::string order;
    for (const auto& [t, ev] : seen) order += ev + "; ";
    ASSERT_EQ(seen.size(), 6u) << order;
    EXPECT_EQ(seen[0].second, "effect sounds/camera.mp3") << order;
    EXPECT_EQ(seen[1].second, "capture") << order;
    EXPECT_EQ(seen[2].second, "gallery") << order;
    EXPECT_EQ(seen[3].second, "effect sounds/camera.mp3") << order;
    EXPECT_EQ(seen[4].second, "capture") << order;
    EXPECT_EQ(seen[5].second, "scene GamePlaySceneSelection") << order;
    // The frame after the request is drawn and written; the call-back follows on the next.
    constexpr double kTwoFrames = 2.0 / 30 + 0.001;
    EXPECT_LE(seen[1].first - seen[0].first, kTwoFrames) << order;
    EXPECT_LE(seen[4].first - seen[3].first, kTwoFrames) << order;
    EXPECT_TRUE(std::filesystem::exists(r.dir / "data" / "GalleryImageName.png"));
}

}  // namespace
