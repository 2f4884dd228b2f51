/*
 * Checks the script parser and the runner's option parser on text alone, with no stage or window.
 * Good input is compared field by field, and bad input has to be refused with a message. Scripts
 * are also formatted and parsed again, since recorded scripts must replay as they were written.
 */
#include <gtest/gtest.h>

#include "platform/runner/runner_options.h"
#include "platform/runner/script.h"

namespace {

using loom::ParsedScript;
using loom::parseScript;
using Kind = loom::ScriptCommand::Kind;

// The indexes below follow the order of the text: wait is 0, the two taps are 4 and 5, drag 6,
// carry 8, native 10 and shot 11.
TEST(Script, ReadsEveryCommand) {
    ParsedScript s = parseScript(
        "# a visit\n"
        "wait 1.5\n"
        "down 10 20\nmove 11 21   # finger slides\nup 12 22\n"
        "tap 480 320\ntap frame/save\n"
        "drag 1 2 3 4 10\nrub dummy 240\ncarry SpaCat.csb:btn0 dummy 5\n"
        "back\nnative {\"calling_method_name\":\"onCloseReturn\", \"x\":\"#1\"}\n"
        "shot out.png\nbackground\nforeground\nquit\n");
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_EQ(s.commands.size(), 15u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[2].a, (loom::Point{11, 21}));
    // A tap given as X Y leaves the node name empty; a tap given a name fills it, as the next
    // command shows.
    EXPECT_TRUE(s.commands[4].node.empty());
    EXPECT_EQ(s.commands[5].node, "frame/save");
    EXPECT_EQ(s.commands[6].b, (loom::Point{3, 4}));
    EXPECT_EQ(s.commands[6].count, 10);
    EXPECT_EQ(s.commands[8].node, "SpaCat.csb:btn0");
    EXPECT_EQ(s.commands[8].node2, "dummy");
    // The envelope is kept whole, '#' and spaces included.
    EXPECT_EQ(s.commands[10].text, "{\"calling_method_name\":\"onCloseReturn\", \"x\":\"#1\"}");
    EXPECT_EQ(s.commands[11].text, "out.png");
}

TEST(Script, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait\n", "line 1: wait needs seconds"},
        {"wait -1\n", "line 1: wait needs seconds"},
        {"wait 1e9\n", "line 1: wait needs seconds"},
        {"\n\njump 1 2\n", "line 3: unknown command 'jump'"},
        {"down 1\n", "line 1: down needs X Y"},
        {"down 1 nan\n", "line 1: down needs X Y"},
        {"rub dummy -4\n", "line 1: rub needs NODE N"},
        {"drag 1 2 3 4\n", "line 1: drag needs X1 Y1 X2 Y2 N"},
        {"back now\n", "line 1: back takes nothing"},
        {"native\n", "line 1: native needs a JSON envelope"},
    };
    for (const auto& c : cases) {
        ParsedScript s = parseScript(c.text);
        EXPECT_FALSE(s.ok) << c.text;
        // rfind with position 0 can match only at the start, so this accepts a longer message as
        // long as it begins with the expected words.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u)
            << "expected '" << c.error << "', got '" << s.error << "'";
        // One bad line discards the whole script, so a caller never gets part of it.
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(Script, FormattedCommandsReadBackTheSame) {
    ParsedScript s =
        parseScript("wait 0.0333333\ndown 123.25 4.5\nmove 0 639.75\nup 960 0\nback\n");
    ASSERT_TRUE(s.ok);
    std::string again;
    for (const auto& c : s.commands) again += loom::formatScriptCommand(c) + "\n";
    ParsedScript t = parseScript(again);
    ASSERT_TRUE(t.ok) << t.error;
    ASSERT_EQ(t.commands.size(), s.commands.size());
    for (size_t i = 0; i < s.commands.size(); ++i) {
        EXPECT_EQ(t.commands[i].kind, s.commands[i].kind);
        EXPECT_EQ(t.commands[i].a, s.commands[i].a);
        EXPECT_DOUBLE_EQ(t.commands[i].seconds, s.commands[i].seconds);
    }
}

TEST(RunnerOptions, ReadsOptionsAndRefusesMistakes) {
    std::string error;
    // A value may follow its option as the next argument or after an equals sign; both forms are
    // used here.
    auto o = loom::parseRunnerOptions({"--headless", "--script", "s.txt", "--trace=t.jsonl",
                                       "--no-ads", "--start", "GamePlaySceneLionSpa"},
                                      error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->noAds);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->trace, "t.jsonl");
    EXPECT_EQ(o->start, "GamePlaySceneLionSpa");

    // A missing value, an unknown option, an empty value after "=", and recording combined with
    // headless mode.
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--script"}, {"--bogus"}, {"--trace="}, {"--headless", "--record", "r.txt"}}) {
        EXPECT_FALSE(loom::parseRunnerOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
