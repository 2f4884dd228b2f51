// Both directions of the bridge through real JNI: the game's Java class and a test peer run
// in an embedded JVM, which loads the bridge from this program's own symbols.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/promotion/ndk/bridge_fixture.h"
#include "game/promotion/ndk_jni/java_peer.h"
#include "platform/jni/java_vm.h"
#include "platform/store/settings_store.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That test sits in
// an #if of its own because a preprocessor without __has_feature could not parse the call.
#define TUFT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUFT_UNDER_ASAN 1
#endif
#endif

namespace {

// Adds a real JVM and the Java peer to the bridge fixture. The peer is reset both before and after
// a test, since the VM and the Java side's static state are shared by all tests of the process.
class JniBridgeTest : public tuft_test::BridgeTest {
  protected:
    void SetUp() override {
        std::string why;
        env = tuft_test::javaEnv(&why);
#ifdef TUFT_UNDER_ASAN
        // Skipping returns from SetUp before the base fixture or the peer exists. Without
        // AddressSanitizer a missing JVM is a failure, so the tests cannot quietly stop running.
        if (!env) GTEST_SKIP() << "no JVM under AddressSanitizer here: " << why;
#endif
        ASSERT_NE(env, nullptr) << why;
        BridgeTest::SetUp();
        peer = std::make_unique<tuft_test::JavaPeer>(env);
        peer->reset();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skipped or failed, and then there may be no
        // peer yet.
        if (peer) peer->reset();
        BridgeTest::TearDown();
    }
    // Both halves of a frame that matter here: the queue of posted work, then actions.
    void frame() {
        // The order matters: running the queue is what schedules the action for a message, and
        // nextUpdate then runs it. The other way round, the action would wait for the following
        // frame.
        context.gameThread().runPending();
        nextUpdate();
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<tuft_test::JavaPeer> peer;
};

TEST_F(JniBridgeTest, LoadingTheLibraryHandsTheVmToTheCore) {
    // The body does nothing first, because making the peer in SetUp has already loaded the
    // library, and that load hands over the VM.
    EXPECT_TRUE(loom::jni::vmAttached());
}

TEST_F(JniBridgeTest, EnvelopesArriveInJavaAsTheExactText) {
    SendMessageWithParams("loadAdMobBanner");
    SendMessageWithParams("loadAdMobBanner", loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    SendMessageWithParams("savePhoto",
                          loom::makeTextDictionary({{"name", "caf\xc3\xa9 \xf0\x9f\x90\xb1"}}));
    // The cat is U+1F431, so it travels as the pair D83D DC31. The same list is compared with
    // Java's side and with the trace, which shows that JNI changed nothing on the way.
    const std::vector<std::string> expected = {
        R"({"calling_method_name":"loadAdMobBanner"})",
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
        R"({"calling_method_name":"savePhoto","calling_method_params":{"name":"caf\u00E9 \uD83D\uDC31"}})",
    };
    EXPECT_EQ(peer->takeReceived(), expected);
    EXPECT_EQ(trace.native("out"), expected);
    EXPECT_TRUE(sent.empty()) << "with a VM attached nothing goes to the desktop peer";
}

TEST_F(JniBridgeTest, AnswerFromInsideTheJavaCallRunsAtTheNextUpdate) {
    record("AdSelectors", "onCloseReturn");
    // Set before the send, since the peer replies while it is still handling the message.
    peer->answerWith("loadAdMobInterstitial", peer->envelope("onCloseReturn"));
    SendMessageWithParams("loadAdMobInterstitial",
                          loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    // The three checks follow the answer through its stages: inside the Java call it is only
    // queued, running the queue only schedules it, and the next update runs it.
    EXPECT_TRUE(runs.empty()) << "ran inside the Java call";
    context.gameThread().runPending();
    EXPECT_TRUE(runs.empty()) << "ran before the target's action update";
    nextUpdate();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].target, layer.get());
    // The envelope was built without a key, so the selector gets empty text and not "{}".
    EXPECT_EQ(runs[0].params, "");
}

TEST_F(JniBridgeTest, MessageFromAnotherJavaThreadKeepsItsText) {
    record("AdSelectors", "returnFromAD");
    // Raw (unescaped) characters in and outside the BMP: Java's own modified UTF-8 would
    // garble the one outside and the JSON parser would refuse the message.
    std::string json = peer->envelope("returnFromAD", "k", "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(json,
              "{\"calling_method_name\":\"returnFromAD\",\"calling_method_params\":"
              "{\"k\":\"\xc3\xa9\xf0\x9f\x98\x80\"}}");
    peer->sendFromThread(&json);
    frame();
    ASSERT_EQ(runs.size(), 1u) << trace.dump();
    EXPECT_EQ(runs[0].params, "{\"k\":\"\xc3\xa9\xf0\x9f\x98\x80\"}");
    EXPECT_EQ(trace.native("in"), std::vector<std::string>{json});
}

TEST_F(JniBridgeTest, BannerSizeReportFromJavaIsStored) {
    auto& settings = context.settings();
    // Both start at values the report has to change, so 150 and true cannot be left over from
    // earlier.
    settings.setInt("adData", 0);
    settings.setBool("scaleY", false);
    record("bannerSel", "returnFromBanner");
    peer->answerWith("loadAdMobBanner", peer->envelope("returnFromBanner", "bundleid", "150"));
    SendMessageWithParams("loadAdMobBanner", loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    frame();
    EXPECT_EQ(settings.getInt("adData"), 150);
    EXPECT_TRUE(settings.getBool("scaleY"));
    // A selector was recorded for returnFromBanner, yet the size report ends in the settings and
    // does not run it.
    EXPECT_TRUE(runs.empty());
}

TEST_F(JniBridgeTest, JavaExceptionIsClearedAndTheBridgeGoesOn) {
    peer->throwOn("hideAd");
    SendMessageWithParams("hideAd");
    // An exception left pending would make the next send an illegal JNI call, and -Xcheck:jni
    // aborts the VM on those.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(trace.logged("RecieveCppMessage: Java exception: java.lang.IllegalStateException"))
        << trace.dump();
    SendMessageWithParams("showAd");
    // The peer lists hideAd although it threw on it, so the message did arrive, and showAd after
    // it proves that the bridge still works.
    EXPECT_EQ(peer->takeReceived(),
              (std::vector<std::string>{R"({"calling_method_name":"hideAd"})",
                                        R"({"calling_method_name":"showAd"})"}));
}

TEST_F(JniBridgeTest, MissingJavaMethodFindsNothingAndLeavesNoException) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
    };
    // Each case gets one part wrong: the class, the spelling of the method, or the signature. The
    // Java method really is spelled RecieveCppMessage, so the usual spelling must find nothing.
    const Case cases[] = {
        {"com/zumelo/tuftalon/Missing", "RecieveCppMessage", "(Ljava/lang/String;)V"},
        {"com/zumelo/tuftalon/AndroidNDKHelper", "ReceiveCppMessage", "(Ljava/lang/String;)V"},
        {"com/zumelo/tuftalon/AndroidNDKHelper", "RecieveCppMessage", "(I)V"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(loom::jni::findStaticMethod(c.cls, c.method, c.signature).has_value())
            << c.cls << "." << c.method << c.signature;
        // A failed JNI lookup raises a Java error such as NoSuchMethodError, which the finder has
        // to clear itself.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // The correct triple is found, so the empty results above come from the wrong parts and not
    // from a finder that always fails.
    EXPECT_TRUE(loom::jni::findStaticMethod("com/zumelo/tuftalon/AndroidNDKHelper",
                                            "RecieveCppMessage", "(Ljava/lang/String;)V")
                    .has_value());
}

TEST_F(JniBridgeTest, BadMessagesFromJavaAreDroppedWithALogLine) {
    record("AdSelectors", "returnFromAD");
    // One byte over the limit. Spaces take one byte in UTF-8 and one unit in UTF-16, so the length
    // is the same on both sides.
    std::string huge(loom::native::kMaxInboundBytes + 1, ' ');
    // A known selector name, but not wrapped in an envelope, so it fails as JSON.
    std::string garbage = "returnFromAD";
    peer->sendFromThread(nullptr);
    peer->sendFromThread(&huge);
    peer->sendFromThread(&garbage);
    frame();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(trace.logged("null message from Java dropped")) << trace.dump();
    EXPECT_TRUE(trace.logged("UTF-16 units dropped")) << trace.dump();
    EXPECT_TRUE(trace.logged("not JSON")) << trace.dump();
}

}  // namespace
