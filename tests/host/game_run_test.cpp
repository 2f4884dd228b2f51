// The desktop game as a black box, for what the shell promises a person who starts it: the
// launch's settings writes, messages and first scenes as its trace shows them, and the exit
// dialog's "yes" ending the process with status 0 and every stored value kept.

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "desktop/desktop_run.h"
#include "game/shell/launch_writes.h"
#include "platform/store/settings_store.h"

namespace {

using desktoptest::RunFolder;
using desktoptest::runTuftalon;

struct TraceLine {
    double t = 0;
    std::string ev, key, value, name, json;
};

std::string valueText(const json_t* v) {
    if (json_is_string(v)) return json_string_value(v);
    if (json_is_boolean(v)) return json_is_true(v) ? "true" : "false";
    if (json_is_integer(v)) return std::to_string(json_integer_value(v));
    return "?";
}

std::vector<TraceLine> parse(const std::vector<std::string>& lines) {
    std::vector<TraceLine> out;
    for (const std::string& line : lines) {
        json_error_t error;
        json_t* obj = json_loads(line.c_str(), 0, &error);
        if (!obj) {
            ADD_FAILURE() << "not JSON: " << line;
            continue;
        }
        TraceLine l;
        l.t = json_number_value(json_object_get(obj, "t"));
        auto text = [&](const char* k) {
            const json_t* v = json_object_get(obj, k);
            return v ? valueText(v) : std::string();
        };
        l.ev = text("ev");
        l.key = text("key");
        l.value = text("value");
        l.name = text("name");
        l.json = text("json");
        out.push_back(l);
        json_decref(obj);
    }
    return out;
}

bool near(double a, double b) {
    return a > b - 1e-3 && a < b + 1e-3;
}

TEST(GameRun, HeadlessLaunchWritesTheStartUpSettingsInOrderAndShowsThePolicyThenTheSplash) {
    RunFolder f;
    auto r = runTuftalon(f, "wait 5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = parse(r.trace);

    // The resets of every start, in their order: "justOnce", the first scene's defaults,
    // the two ad flags, the eleven launch flags, then (0.4 s in) the loading scene's ten.
    // Every screen's construction also opens the touch lock, and the loading scene closes it.
    std::vector<std::string> expected = shelltest::launchSettingWrites();
    const std::vector<std::string> loadingScene = {
        "touchState=true",
        "rulesMetaResponce=NULL",
        "rulesExitMetaResponce=NULL",
        "exitImagePath=NULL",
        "adImagePath=NULL",
        "newImagePath=NULL",
        "laodingImages=true",
        "downloadAdImageComplete=false",
        "downloadExitImageComplete=false",
        "downloadThumbImageComplete=false",
        "status=false",
        "touchState=false",
    };
    expected.insert(expected.end(), loadingScene.begin(), loadingScene.end());
    std::vector<std::string> writes;
    for (const TraceLine& l : trace)
        if (l.ev == "setting" && l.t < 1.0) writes.push_back(l.key + "=" + l.value);
    EXPECT_EQ(writes, expected);

    int banners = 0;
    for (const TraceLine& l : trace) {
        if (l.ev != "native" || l.json.find("\"loadAdMobBanner\"") == std::string::npos) continue;
        ++banners;
        EXPECT_TRUE(near(l.t, 0)) << l.t;
        EXPECT_EQ(l.json, R"({"calling_method_name":"loadAdMobBanner"})");
    }
    EXPECT_EQ(banners, 1);

    std::vector<std::pair<std::string, double>> scenes;
    for (const TraceLine& l : trace)
        if (l.ev == "scene") scenes.emplace_back(l.name, l.t);
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].first, "Policy");
    EXPECT_TRUE(near(scenes[0].second, 0)) << scenes[0].second;
    EXPECT_EQ(scenes[1].first, "Splash");
    EXPECT_TRUE(near(scenes[1].second, 0.9)) << scenes[1].second;
    EXPECT_EQ(scenes[2].first, "MainMenu");
    EXPECT_TRUE(near(scenes[2].second, 4.4)) << scenes[2].second;
}

TEST(GameRun, YesInTheExitDialogEndsTheProcessWithStatusZeroAndKeepsTheSettings) {
    RunFolder f;
    // The play-mode selection builds the dialog on entry; the big banner it opens is still up.
    auto r = runTuftalon(f,
                         "wait 1\n"
                         "back\n"
                         "wait 1\n"
                         "tap exitMenu.csb:text/yes\n"
                         "wait 5\n"
                         "shot never.png\n",
                         {"--start", "GamePlaySceneSelection"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = parse(r.trace);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().ev, "exit");
    EXPECT_LT(trace.back().t, 3.0) << "the run ended at the tap, not at the end of the script";
    EXPECT_FALSE(std::filesystem::exists(r.dir / "never.png"));

    // The dialog's own lock write, the last before the end, is in the database.
    std::string lastLock;
    for (const TraceLine& l : trace)
        if (l.ev == "setting" && l.key == "touchState") lastLock = l.value;
    EXPECT_EQ(lastLock, "false");
    loom::SettingsStore store;
    ASSERT_TRUE(store.open((r.dir / "data" / "settings.db").string()));
    EXPECT_FALSE(store.getBool("touchState", true));
    EXPECT_FALSE(store.getBool("BigBannerCross", true)) << "written by the big banner on entry";
}

}  // namespace
