// The desktop game itself, headless from launch, played from scripts of the runner's commands
// and read back from its trace: the start, Play, both modes into every salon, every home
// button of the way, the big banner's blocking, and the main menu's exit dialog ending the
// process.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "desktop/desktop_run.h"
#include "expected_looks.h"
#include "game/shell/shell_test_rig.h"

namespace {

using desktoptest::RunFolder;
using desktoptest::runTuftalon;
using shelltest::Event;
using shelltest::sameTime;

// From launch to a play-mode selection that answers: Play once the buttons are in, the big
// banner's cross once it is ready (its overlay runs 6.2 s, then its own 2 s poll), then the
// scene's next poll.
const std::string kToModeSelection =
    "wait 6\n"
    "tap mainMenu.csb:playBtn\n"
    "wait 11\n"
    "tap promotion/BigBannerland.csb:cross\n"
    "wait 2.6\n";

struct Played {
    int status = -1;
    std::string err;
    std::vector<Event> events;

    std::vector<Event> of(const std::string& ev) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.ev == ev) out.push_back(e);
        return out;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const Event& e : of("scene")) out.push_back(e.get("name"));
        return out;
    }
    // "key=value" of the writes of these keys, in order.
    std::vector<std::string> writes(const std::vector<std::string>& keys) const {
        std::vector<std::string> out;
        for (const Event& e : of("setting"))
            for (const std::string& k : keys)
                if (e.get("key") == k) out.push_back(k + "=" + e.get("value"));
        return out;
    }
    double sceneTime(const std::string& name, double from = 0) const {
        for (const Event& e : of("scene"))
            if (e.t >= from && e.get("name") == name) return e.t;
        return -1;
    }
    // Outgoing bridge messages at T.
    std::vector<std::string> messagesAt(double t) const {
        std::vector<std::string> out;
        for (const Event& e : of("native")) {
            const std::string json = e.get("json");
            const auto at = json.find("calling_method_name\":\"");
            if (e.get("dir") != "out" || !sameTime(e.t, t) || at == std::string::npos) continue;
            const auto from = at + 22;
            out.push_back(json.substr(from, json.find('"', from) - from));
        }
        return out;
    }
};

Played play(const std::string& script) {
    RunFolder folder;
    desktoptest::RunResult r = runTuftalon(folder, script, {"--no-ads"});
    Played run;
    run.status = r.status;
    run.err = r.err;
    for (const std::string& line : r.trace) {
        Event e;
        e.line = line;
        e.ev = e.get("ev");
        e.t = std::stod(e.get("t"));
        run.events.push_back(e);
    }
    return run;
}

TEST(MenuScript, StartPlayEveryMenuHomeButtonAndTheExitDialogsYes) {
    const Played run = play(kToModeSelection + R"(
# the free mode, and its home; the banner was closed, so the next visit is open at once
tap selection1.csb:btnback1
wait 1
tap 130 50
wait 1.2
# the challenge mode, and its home
tap selection1.csb:btnback0
wait 1
tap 130 50
wait 1.2
# this visit's banner is still up: home does nothing until its cross and the next poll
tap 530 45
wait 11
tap promotion/BigBannerland.csb:cross
wait 2.6
tap 530 45
wait 1
# the main menu's exit dialog
back
wait 0.6
tap exitMenu.csb:text/yes
wait 5
)");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                        "GamePlaySceneAnimalSelection", "GamePlaySceneSelection",
                                        "GamePlaySceneHairStyleSelection", "GamePlaySceneSelection",
                                        "MainMenu"}));
    EXPECT_EQ(run.writes({"ModeSelection"}),
              (std::vector<std::string>{"ModeSelection=false", "ModeSelection=true"}));

    // The main menu runs 4.4 s after launch. Play's own sound marks the tap: the ad messages
    // go out with it, the change comes 1.5 s later and its fade ends 0.5 s after that.
    EXPECT_TRUE(sameTime(run.sceneTime("MainMenu"), 4.4)) << run.sceneTime("MainMenu");
    double playTap = -1;
    for (const Event& e : run.of("effect"))
        if (e.t > 4.4 && e.get("file") == "sounds/selection.mp3") {
            playTap = e.t;
            break;
        }
    ASSERT_GT(playTap, 4.4);
    EXPECT_EQ(run.messagesAt(playTap),
              (std::vector<std::string>{"showAd", "requestAdMobInterstitial"}));
    EXPECT_TRUE(sameTime(run.sceneTime("GamePlaySceneSelection"), playTap + 2.0))
        << run.sceneTime("GamePlaySceneSelection") << " tap " << playTap;

    // "yes" ended the process at once, not the end of the script 5 s later.
    const double back = run.sceneTime("MainMenu", 5.0);
    const std::vector<Event> exits = run.of("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].get("status"), "0");
    EXPECT_LT(exits[0].t, back + 2.0) << "menu back at " << back;
}

// One way into a salon: the mode card, what the pick scene is tapped with, and what it writes.
struct Route {
    const char* name;
    const char* mode;  // the mode card
    const char* modeScene;
    std::string pick;  // taps on the pick scene
    std::vector<std::string> writes;
    const char* salon;
};

void PrintTo(const Route& r, std::ostream* os) {
    *os << r.name;
}

std::string look(int i) {
    std::string taps;
    for (int page = 0; page < i / 4; ++page) taps += "tap selectionHairStyle.csb:nextbtn0\n";
    return taps + "tap selectionHairStyle.csb:btn" + std::to_string(i) + "\n";
}

std::vector<Route> routes() {
    const auto& looks = menustest::kExpectedLooks;
    static const char* const kLookNames[12] = {"Look1", "Look2",  "Look3",  "Look4",
                                               "Look5", "Look6",  "Look7",  "Look8",
                                               "Look9", "Look10", "Look11", "Look12"};
    std::vector<Route> out;
    for (int i = 0; i < 12; ++i)
        out.push_back({kLookNames[i],
                       "selection1.csb:btnback0",
                       "GamePlaySceneHairStyleSelection",
                       look(i),
                       {"ModeSelection=true", "StyleNo=" + std::to_string(looks[i].styleNo),
                        "HairColour=" + std::to_string(looks[i].hairColour)},
                       looks[i].salon});
    const struct {
        const char* name;
        const char* key;
        const char* salon;
    } animals[4] = {{"Lion", "lionSelect", "GamePlaySceneLionSpa"},
                    {"Cat", "catSelect", "GamePlaySceneCatSpa"},
                    {"Giraffe", "giraffSelect", "GamePlaySceneGiraffSpa"},
                    {"Tiger", "tigerSelect", "GamePlaySceneTigerSpa"}};
    for (int i = 0; i < 4; ++i)
        out.push_back({animals[i].name,
                       "selection1.csb:btnback1",
                       "GamePlaySceneAnimalSelection",
                       "tap selection2.csb:btn" + std::to_string(i) + "\n",
                       {"ModeSelection=false", std::string(animals[i].key) + "=true"},
                       animals[i].salon});
    return out;
}

class MenuRoute : public testing::TestWithParam<Route> {};

TEST_P(MenuRoute, FromLaunchIntoTheSalonAndHomeToTheModeSelection) {
    const Route& r = GetParam();
    const Played run = play(kToModeSelection + "tap " + r.mode + "\nwait 1\n" + r.pick +
                            "wait 1\n"
                            "tap home\n"
                            "wait 1\n"
                            "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.scenes(),
              (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                        r.modeScene, r.salon, "GamePlaySceneSelection"}));
    EXPECT_EQ(run.writes({"ModeSelection", "StyleNo", "HairColour", "lionSelect", "catSelect",
                          "giraffSelect", "tigerSelect"}),
              r.writes);
}

INSTANTIATE_TEST_SUITE_P(EveryLookAndAnimal, MenuRoute, testing::ValuesIn(routes()),
                         [](const testing::TestParamInfo<Route>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
