// Inbound envelopes: dispatch to the registry, the banner-size report, and garbage.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/promotion/ndk/bridge_fixture.h"
#include "platform/store/settings_store.h"

namespace {

using tuft_test::BridgeTest;

// deliver() already runs the game thread's queue, so the call-back must be waiting on its target
// as an action, which only stepActions() on that layer sets going.
TEST_F(BridgeTest, CallBackRunsAtTheTargetsNextUpdateNotDuringDelivery) {
    record("AdSelectors", "onCloseReturn");
    deliver(R"({"calling_method_name":"onCloseReturn"})");
    EXPECT_TRUE(runs.empty()) << "ran inside the delivering call";
    nextUpdate();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].target, layer.get());
    // record() writes an empty text when the parameters convert to no JSON.
    EXPECT_EQ(runs[0].params, "") << "a message without parameters gives no object";
    nextUpdate();
    EXPECT_EQ(runs.size(), 1u) << "one message, one run";
    EXPECT_EQ(trace.native("in"),
              std::vector<std::string>{R"({"calling_method_name":"onCloseReturn"})"});
}

TEST_F(BridgeTest, ParametersArriveAsTexts) {
    record("AdSelectors", "returnFromAD");
    deliver(R"({"calling_method_name":"returnFromAD",)"
            R"("calling_method_params":{"i":42,"t":true,"f":false,"r":0.1,"n":null,"s":"x"}})");
    nextUpdate();
    ASSERT_EQ(runs.size(), 1u);
    // The null member n is gone, and the keys come back in alphabetical order rather than the
    // order sent.
    EXPECT_EQ(runs[0].params, R"({"f":"0","i":"42","r":"0.1","s":"x","t":"1"})");
}

TEST_F(BridgeTest, FirstMatchingEntryWinsUntilItsGroupIsRemoved) {
    auto second = std::make_shared<loom::Layer>();
    second->enterTree();
    record("first", "returnFromAD");
    record("second", "returnFromAD", second.get());
    deliver(R"({"calling_method_name":"returnFromAD"})");
    nextUpdate();
    // nextUpdate() steps only the fixture's layer. The second layer needs its own step, or a call
    // wrongly queued on it would go unnoticed.
    second->stepActions(1.0 / 30);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].target, layer.get());

    // With the first entry gone, the same message falls through to the entry that was shadowed
    // until now.
    bridge().RemoveSelectorsInGroup("first");
    deliver(R"({"calling_method_name":"returnFromAD"})");
    nextUpdate();
    second->stepActions(1.0 / 30);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].target, second.get());
}

TEST_F(BridgeTest, EntryWhoseTargetIsGoneDoesNothing) {
    auto doomed = std::make_shared<loom::Layer>();
    doomed->enterTree();
    record("AdSelectors", "onCloseReturn", doomed.get());
    // This drops the only shared owner before the message arrives, so the entry is still found by
    // name but its target is not, and that is logged.
    doomed.reset();
    deliver(R"({"calling_method_name":"onCloseReturn"})");
    nextUpdate();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(trace.logged("no longer exists")) << trace.dump();
}

TEST_F(BridgeTest, TargetNoSharedOwnerHoldsIsTreatedAsGone) {
    // A layer on the stack has no shared owner to watch. Registering it logs at once, and a later
    // message runs nothing even though the layer is still alive here.
    loom::Layer loose;  // not in any scene graph: nothing could tell when it ends
    record("AdSelectors", "onCloseReturn", &loose);
    EXPECT_TRUE(trace.logged("registered without a live scene node")) << trace.dump();
    deliver(R"({"calling_method_name":"onCloseReturn"})");
    nextUpdate();
    EXPECT_TRUE(runs.empty());
}

TEST_F(BridgeTest, TargetReleasedBeforeItsUpdateNeverRuns) {
    auto doomed = std::make_shared<loom::Layer>();
    doomed->enterTree();
    record("AdSelectors", "onCloseReturn", doomed.get());
    deliver(R"({"calling_method_name":"onCloseReturn"})");
    // Here the message has already been delivered and the call is waiting on the layer. The
    // waiting call must neither keep the layer alive nor run without it.
    doomed.reset();
    nextUpdate();
    EXPECT_TRUE(runs.empty());
}

TEST_F(BridgeTest, MemberCallBackRunsOnItsOwnObject) {
    // Screens derive from a layer and from other bases, as loadAd does from Music.
    struct Sound {
        virtual ~Sound() = default;
        int volume = 7;
    };
    // Sound is the second base, so its volume does not lie at the start of the object. A call made
    // with a wrongly converted pointer would not read 7.
    struct Overlay : loom::Layer, Sound {
        const loom::Value* got = nullptr;
        int seenVolume = 0;
        void onCloseReturn(loom::Node*, const loom::Value* params) {
            got = params;
            seenVolume = volume;
        }
    };
    auto overlay = std::make_shared<Overlay>();
    overlay->enterTree();
    bridge().AddSelector("AdSelectors", "onCloseReturn", &Overlay::onCloseReturn, overlay.get());
    deliver(R"({"calling_method_name":"onCloseReturn"})");
    overlay->stepActions(1.0 / 30);
    EXPECT_EQ(overlay->seenVolume, 7);
    // got starts out null as well, so this shows only that no parameters came. The volume check
    // above is what proves the call ran.
    EXPECT_EQ(overlay->got, nullptr);
}

TEST_F(BridgeTest, BannerSizeReportIsStoredAndRunsNoCallBack) {
    struct Case {
        const char* bundleid;  // as it appears in the JSON
        int expected;
    };
    // Text is read as a leading integer: blanks and a sign are accepted, reading stops at the
    // first other character, and no digits give 0. Values outside the int range are clamped to its
    // nearest end, so 2147483648 gives INT_MAX. A bare JSON integer follows the same path, as it
    // arrives as text.
    const Case cases[] = {
        {R"("150")", 150},
        {R"("abc")", 0},
        {R"("42px")", 42},
        {R"(" \t-7")", -7},
        {R"("+8")", 8},
        {R"("")", 0},
        {R"("2147483647")", INT_MAX},
        {R"("2147483648")", INT_MAX},
        {R"("-2147483648")", INT_MIN},
        {R"("99999999999999999999999")", INT_MAX},
        {R"("-99999999999999999999999")", INT_MIN},
        {"150", 150},
        {"1000000000000000", INT_MAX},
    };
    auto& settings = context.settings();
    record("bannerSel", "returnFromBanner");
    for (const auto& c : cases) {
        // No case expects -12345, so a report that stored nothing cannot pass on the value left by
        // the case before.
        settings.setInt("adData", -12345);
        settings.setBool("scaleY", false);
        deliver(
            std::string(
                R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)") +
            c.bundleid + "}}");
        nextUpdate();
        EXPECT_EQ(settings.getInt("adData"), c.expected) << c.bundleid;
        EXPECT_TRUE(settings.getBool("scaleY")) << c.bundleid;
    }
    EXPECT_TRUE(runs.empty()) << "the report must not run returnFromBanner";

    // The first four lines belong to the first case, hence the 150. The scene height is checked
    // only by its label.
    auto logs = trace.logs();
    ASSERT_GE(logs.size(), 4u);
    EXPECT_EQ(logs[0], "ad size form java 150.000000");
    EXPECT_EQ(logs[1].rfind("device scene height ", 0), 0u) << logs[1];
    EXPECT_EQ(logs[2], "scale of scene 1.000000");
    EXPECT_EQ(logs[3], "breaked here");
}

TEST_F(BridgeTest, BannerSizeReportThatIsNotATextChangesNothing) {
    auto& settings = context.settings();
    record("bannerSel", "returnFromBanner");
    // Unlike a bare integer, a boolean, a real, an object or a null is not taken as a size, and
    // both settings must keep the values set just before.
    for (const char* bundleid : {"true", "1.5", "{}", "null"}) {
        settings.setInt("adData", 99);
        settings.setBool("scaleY", false);
        deliver(
            std::string(
                R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)") +
            bundleid + "}}");
        nextUpdate();
        EXPECT_EQ(settings.getInt("adData"), 99) << bundleid;
        EXPECT_FALSE(settings.getBool("scaleY")) << bundleid;
    }
    EXPECT_TRUE(runs.empty());
}

TEST_F(BridgeTest, GarbageIsLoggedAndDropped) {
    struct Case {
        std::string text;
        const char* logPiece;
    };
    // The brackets balance, but 20000 levels exceed Jansson's nesting limit, so this fails as a
    // parse error.
    std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // The padding alone is as long as the limit, so the whole text exceeds it. It is otherwise
    // valid and names a registered call-back, so only its size can stop it.
    std::string huge = R"({"calling_method_name":"returnFromAD","x":")" +
                       std::string(loom::native::kMaxInboundBytes, 'a') + "\"}";
    const Case cases[] = {
        {"not json", "not JSON"},
        {"", "not JSON"},
        {R"({"calling_method_name":"returnFromAD")", "not JSON"},
        {deep, "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"{}", "calling_method_name"},
        {R"({"calling_method_name":7})", "calling_method_name"},
        {R"({"calling_method_name":"nobody"})", "no call-back registered for \"nobody\""},
        {huge, "dropped"},
    };
    record("AdSelectors", "returnFromAD");
    for (const auto& c : cases) {
        // Only the delivery is captured. Text that fails to parse must also print a line starting
        // with "error: on line " to stderr.
        testing::internal::CaptureStderr();
        deliver(c.text);
        std::string err = testing::internal::GetCapturedStderr();
        nextUpdate();
        EXPECT_TRUE(trace.logged(c.logPiece)) << c.text.substr(0, 60) << "\n" << trace.dump();
        if (std::string(c.logPiece) == "not JSON") {
            EXPECT_EQ(err.rfind("error: on line ", 0), 0u) << err;
        }
    }
    EXPECT_TRUE(runs.empty());
}

TEST_F(BridgeTest, DeeplyNestedParametersStillArrive) {
    record("AdSelectors", "returnFromAD");
    // 1000 levels stay within the nesting limit that the 20000 of the garbage test break.
    std::string nested = std::string(1000, '[') + "1" + std::string(1000, ']');
    deliver(R"({"calling_method_name":"returnFromAD","calling_method_params":)" + nested + "}");
    nextUpdate();
    ASSERT_EQ(runs.size(), 1u);
    // The text sent has 1000 + 1 + 1000 = 2001 characters. The 1 gains two quotes on the way,
    // which makes 2003.
    EXPECT_EQ(runs[0].params.size(), nested.size() + 2) << "the integer arrives as \"1\"";
}

}  // namespace
