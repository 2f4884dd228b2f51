// The host's Java side misbehaving, seen from the whole game (script `native` lines stand for
// what the Java side sends): garbage, answers sent twice, answers for a scene that is gone.
// The game plays on from launch to the cat's salon each time and says in the log what it
// ignored. What a Java side that never answers does is in bridge_silence_test.cpp.

#include <gtest/gtest.h>

#include "fault_fixture.h"
#include "game_process.h"

namespace faults {
namespace {

std::string native(const std::string& json) {
    return "native " + json + "\n";
}

// Launch to the cat's salon with LINES sent at the main menu, in the play-mode selection once
// its ad-loading overlay has asked for an interstitial, and in the salon.
std::string playWith(const std::string& atMenu, const std::string& inSelection,
                     const std::string& inSalon) {
    return scripts::toMainMenu() + atMenu +
           "tap mainMenu.csb:playBtn\n"
           "wait 10\n" +
           inSelection +
           "tap promotion/BigBannerland.csb:cross\n"
           "wait 2.7\n"
           "tap selection1.csb:btnback0\n"
           "wait 1\n"
           "tap selectionHairStyle.csb:nextbtn0\n"
           "tap selectionHairStyle.csb:btn6\n"
           "wait 1\n" +
           inSalon + "wait 1\n";
}

TEST(BridgeFaults, GarbageIsLoggedAndIgnored) {
    struct Case {
        std::string json;
        const char* says;
    };
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const Case cases[] = {
        {"{not json", "native: inbound message is not JSON"},
        {"[1,2,3]", "not a JSON object"},
        {deep, "native: inbound message is not JSON"},
        {"{\"calling_method_name\":\"on\xff\xfeReturn\"}", "native: inbound message is not JSON"},
        {R"({"calling_method_name":42})", "without a text \"calling_method_name\""},
        {R"({"calling_method_params":{"bundleid":"150"}})",
         "without a text \"calling_method_name\""},
        {R"({"calling_method_name":"noSuchMessage"})",
         "no call-back registered for \"noSuchMessage\""},
        {R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":[1]}})",
         "\"bundleid\" is not a text ignored"},
        {R"({"calling_method_name":"onCloseReturn","calling_method_params":"text"})",
         "i am called onCloseReturn"},
        {R"({"calling_method_name":"onCloseReturn","calling_method_params":[null,{"a":1e999}]})",
         "native:"},
    };
    // All of them at each of the three moments of one play.
    std::string lines;
    for (const Case& c : cases) lines += native(c.json);
    TempFolder folder;
    GameResult r = runGame(gameRun(folder.path(), playWith(lines, lines, lines)));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.reached("GamePlaySceneCatSpa")) << "the game did not play on";
    // Warnings are on standard error; the debug line of a handled message is in the trace.
    for (const Case& c : cases)
        EXPECT_TRUE(r.said(c.says) || r.traced(c.says)) << c.json.substr(0, 80);
    EXPECT_GE(r.tracedCount(R"("ev":"native","dir":"in")"), 3 * int(std::size(cases)));
    EXPECT_EQ(r.lastWrite("adData").find(R"("value":150)"), std::string::npos);
    EXPECT_EQ(storedSetting(folder / "data/settings.db", "StyleNo"), "int:7");
}

TEST(BridgeFaults, AnswersSentTwiceActOnceEach) {
    const std::string closed = R"({"calling_method_name":"onCloseReturn"})";
    const std::string banner =
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"150"}})";
    TempFolder folder;
    GameResult r =
        runGame(gameRun(folder.path(), playWith("", native(closed) + native(closed) + "wait 0.1\n",
                                                native(banner) + native(banner))));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.reached("GamePlaySceneCatSpa"));
    // The host's own answer and the two repeats.
    EXPECT_GE(r.tracedCount("i am called onCloseReturn"), 3);
    EXPECT_EQ(storedSetting(folder / "data/settings.db", "adData"), "int:150");
    EXPECT_EQ(storedSetting(folder / "data/settings.db", "scaleY"), "bool:1");
}

// The play-mode selection registered its call-backs; once it has given way to the salon an
// answer for it finds its target gone.
TEST(BridgeFaults, AnAnswerForASceneThatIsGoneRunsNothing) {
    TempFolder folder;
    const std::string late = R"({"calling_method_name":"onCloseReturn"})";
    GameResult r = runGame(
        gameRun(folder.path(), playWith("", "", native(late) + "wait 0.5\n" + native(late))));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.reached("GamePlaySceneCatSpa"));
    EXPECT_TRUE(r.said("native: the target registered for \"onCloseReturn\" no longer exists") ||
                r.said("no call-back registered for \"onCloseReturn\""))
        << r.err;
}

}  // namespace
}  // namespace faults
