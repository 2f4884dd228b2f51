// A host's own backend plugged into the service: everything the game asks for reaches it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/base/log.h"

namespace loom {
namespace {

// Has to be declared before the service in a test, because the backend's destructor still writes
// to it. The volume of -1 lies outside the clamped range and so shows that no volume has arrived
// yet.
struct Calls {
    std::vector<std::string> log;
    std::vector<EffectOptions> effects;
    float volume = -1;
    bool closed = false;
};

// Writes down every call into a record the test keeps after the service has dropped it.
class RecordingBackend final : public AudioBackend {
  public:
    explicit RecordingBackend(Calls& calls) : calls_(calls) {}
    // Sets the flag that tells a test the service has really destroyed its backend, not merely
    // stopped using it.
    ~RecordingBackend() override { calls_.closed = true; }
    bool playMusic(const std::string& path, bool loop) override {
        calls_.log.push_back("music " + path + (loop ? " loop" : " once"));
        music_ = true;
        return true;
    }
    void stopMusic() override {
        calls_.log.push_back("stop-music");
        music_ = false;
    }
    bool musicPlaying() const override { return music_; }
    void setMusicVolume(float volume) override { calls_.volume = volume; }
    // The call is recorded before the answer is given, so a refused effect still appears in the
    // log.
    bool playEffect(const std::string& path, const EffectOptions& options) override {
        calls_.log.push_back("effect " + path);
        calls_.effects.push_back(options);
        return path != "/snd/refused.mp3";
    }
    void stopAllEffects() override { calls_.log.push_back("stop-effects"); }
    // A fixed number with no relation to the effects played: reading 7 from the service proves
    // that the count came from the backend.
    int playingEffects() const override { return 7; }
    std::string name() const override { return "recording"; }

  private:
    Calls& calls_;
    bool music_ = false;
};

// Turns the log echo off for the length of a test and back on at its end, also when an ASSERT
// returns early.
struct QuietLog {
    QuietLog() { setLogEcho(false); }
    ~QuietLog() { setLogEcho(true); }
};

TEST(AudioServiceBackend, PluggedBackendGetsResolvedPathsAndTheCurrentVolume) {
    QuietLog quiet;
    Calls calls;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.setResolver([](std::string_view name) { return "/snd/" + std::string(name); });
    audio.setMusicVolume(0.25f);  // set before the backend exists: it must still get it
    audio.useBackend(std::make_unique<RecordingBackend>(calls));
    EXPECT_EQ(audio.backendName(), "recording");
    // No volume is set between plugging in and this check, so the service must have passed on the
    // stored 0.25 by itself.
    EXPECT_EQ(calls.volume, 0.25f);

    audio.playMusic("theme.mp3", false);
    EXPECT_TRUE(audio.musicPlaying());
    audio.setMusicVolume(2.0f);
    // The backend sees the clamped value, 1 for a requested 2.
    EXPECT_EQ(calls.volume, 1.0f);
    EXPECT_GT(audio.playEffect("pop.mp3", {1.0f, -3.0f, 0.5f, true}), 0);
    EXPECT_EQ(audio.playEffect("refused.mp3"), 0) << "a backend's refusal is no effect id";
    EXPECT_EQ(audio.playingEffects(), 7);
    audio.stopAllEffects();
    audio.stopMusic();

    // Volume changes are missing from this list because the backend keeps them in a field of their
    // own.
    EXPECT_EQ(calls.log,
              (std::vector<std::string>{"music /snd/theme.mp3 once", "effect /snd/pop.mp3",
                                        "effect /snd/refused.mp3", "stop-effects", "stop-music"}));
    ASSERT_FALSE(calls.effects.empty());
    EXPECT_EQ(calls.effects[0].pan, -1.0f) << "options reach the backend already clamped";
    EXPECT_EQ(calls.effects[0].gain, 0.5f);
    EXPECT_TRUE(calls.effects[0].loop);
}

TEST(AudioServiceBackend, ReplacingOrDroppingTheBackendClosesTheOldOne) {
    QuietLog quiet;
    // Both records are declared before the service and therefore outlive whatever backend it still
    // owns at the end.
    Calls first, second;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.useBackend(std::make_unique<RecordingBackend>(first));
    audio.useBackend(std::make_unique<RecordingBackend>(second));
    EXPECT_TRUE(first.closed);
    EXPECT_FALSE(second.closed);

    // A null backend is allowed: it closes the current one and returns the service to silence.
    audio.useBackend(nullptr);
    EXPECT_TRUE(second.closed);
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_EQ(audio.playEffect("missing.mp3"), 0);  // still safe to call
}

}  // namespace
}  // namespace loom
