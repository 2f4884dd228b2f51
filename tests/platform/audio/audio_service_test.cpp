/*
 * Drives the audio service and judges it by the ids it returns, its playing state and the JSON
 * trace lines it causes. A TraceRecorder is made before the service in each test, because it
 * installs the process-wide sink that turns each line into an Event. A temporary folder supplies
 * the sounds through the resolver, which is set before anything is played. Tests that want a
 * device pick SDL's driver through the environment before opening it. When the device opens in the
 * background, the test's own thread acts as the game thread and either runs the queue or waits for
 * the device.
 */
#include "platform/audio/audio_service.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"

namespace loom {
namespace {

namespace fs = std::filesystem;

// The value starts at -1 so that an event without one differs from a traced volume of 0.
struct Event {
    std::string ev, file, text;
    bool loop = false;
    double value = -1;
};

// Collects the trace (which also carries every log line) for one test.
struct TraceRecorder {
    std::vector<Event> events;
    TraceRecorder() {
        setLogEcho(false);
        // The sink captures this object's address, so the recorder must stay in place until its
        // destructor has removed the sink.
        trace::setSink([this](const std::string& line) {
            json_t* o = json_loads(line.c_str(), 0, nullptr);
            Event e;
            // A missing field, or one that is not a string, gives a null pointer here and is
            // stored as an empty string.
            auto str = [o](const char* k) {
                const char* s = json_string_value(json_object_get(o, k));
                return std::string(s ? s : "");
            };
            e.ev = str("ev");
            e.file = str("file");
            e.text = str("text");
            e.loop = json_is_true(json_object_get(o, "loop"));
            if (json_t* v = json_object_get(o, "value")) e.value = json_number_value(v);
            // The looked-up values are borrowed from the parsed object, so this one release frees
            // them all. The strings have to be copied out before it.
            json_decref(o);
            events.push_back(e);
        });
    }
    ~TraceRecorder() {
        trace::setSink(nullptr);
        setLogEcho(true);
    }
    std::vector<Event> named(const std::string& ev) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.ev == ev) out.push_back(e);
        return out;
    }
    // Counts matching log lines, not occurrences: a line that holds the word twice adds one.
    int logsMentioning(const std::string& word) const {
        int n = 0;
        for (const auto& e : named("log")) n += e.text.find(word) != std::string::npos;
        return n;
    }
};

// A folder of sounds: "sounds/beep.mp3" (a real MP3) and "sounds/broken.mp3" (text).
struct SoundFolder {
    fs::path root;
    // The process id keeps test programs running side by side apart, and the counter separates the
    // folders made within one process.
    SoundFolder() {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("loom-audio-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "sounds");
        fs::copy_file(fs::path(TUFT_SOURCE_DIR) / "tests/platform/audio/data/beep.mp3",
                      root / "sounds/beep.mp3");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a test can read it.
        std::ofstream(root / "sounds/broken.mp3") << "this is not a sound";
    }
    ~SoundFolder() { fs::remove_all(root); }
    // The closure holds its own copy of the root path. A name with no file under it resolves to an
    // empty string.
    SoundResolver resolver() const {
        return [r = root](std::string_view name) {
            fs::path p = r / name;
            return fs::exists(p) ? p.string() : std::string();
        };
    }
};

// The mixer on SDL's dummy device: real decoding, no speakers needed.
bool openDummyDevice(AudioService& audio) {
    // The setting stays in the environment after the test, which is why each test that opens a
    // device sets the driver it needs.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return audio.openDevice();
}

TEST(AudioService, EveryCallIsTracedWithTheNameTheGameGave) {
    TraceRecorder rec;
    SoundFolder folder;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.setResolver(folder.resolver());

    audio.playMusic("sounds/beep.mp3");
    audio.setMusicVolume(0.0f);
    audio.setMusicVolume(1.5f);  // clamped
    audio.setMusicVolume(-2.0f);
    EXPECT_TRUE(audio.musicPlaying()) << "volume 0 must keep the music playing";
    // The options are pitch, pan, gain and loop. A looping effect cannot run out before it is
    // counted on the next line.
    EXPECT_GT(audio.playEffect("sounds/beep.mp3", {1, 0, 1, true}), 0);
    EXPECT_EQ(audio.playingEffects(), 1);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffects(), 0);

    std::vector<std::string> order;
    // Log lines travel through the same sink, so they are left out before the order of calls is
    // compared.
    for (const auto& e : rec.events)
        if (e.ev != "log") order.push_back(e.ev);
    EXPECT_EQ(order, (std::vector<std::string>{"music", "music-volume", "music-volume",
                                               "music-volume", "effect", "stop-effects"}));
    auto music = rec.named("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "sounds/beep.mp3");
    EXPECT_TRUE(music[0].loop);
    auto volumes = rec.named("music-volume");
    ASSERT_EQ(volumes.size(), 3u);
    // The trace holds the volume after clamping to 0..1: 1.5 became 1 and -2 became 0.
    EXPECT_EQ(volumes[0].value, 0.0);
    EXPECT_EQ(volumes[1].value, 1.0);
    EXPECT_EQ(volumes[2].value, 0.0);
    auto effects = rec.named("effect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "sounds/beep.mp3");
    EXPECT_TRUE(effects[0].loop);
}

TEST(AudioService, MissingAndBrokenSoundsAreLoggedOnceAndSkipped) {
    // Both rounds have the same expectations, so a file that cannot be decoded must be refused
    // even when there is no device to play it.
    for (bool device : {false, true}) {
        TraceRecorder rec;
        SoundFolder folder;
        GameThreadQueue gameThread;
        AudioService audio(gameThread);
        audio.setResolver(folder.resolver());
        if (device && !openDummyDevice(audio)) {
            ADD_FAILURE() << "SDL's dummy sound device could not be opened";
            continue;
        }
        SCOPED_TRACE(audio.backendName());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(audio.playEffect("sounds/nothere.mp3"), 0);
            EXPECT_EQ(audio.playEffect("sounds/broken.mp3"), 0);
            audio.playMusic("sounds/nothere.mp3");
        }
        // The missing file is asked for four times, twice as an effect and twice as music, yet one
        // line is logged.
        EXPECT_EQ(rec.logsMentioning("sounds/nothere.mp3"), 1);
        EXPECT_EQ(rec.logsMentioning("broken.mp3"), 1);
        // The calls still show in the trace, and a good sound plays afterwards.
        EXPECT_EQ(rec.named("effect").size(), 4u);
        EXPECT_FALSE(audio.musicPlaying());
        EXPECT_GT(audio.playEffect("sounds/beep.mp3"), 0);
    }
}

TEST(AudioService, RealDeviceDecodesAndKeepsSilentMusicPlaying) {
    TraceRecorder rec;
    SoundFolder folder;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.setResolver(folder.resolver());
    ASSERT_TRUE(openDummyDevice(audio));
    EXPECT_EQ(audio.backendName(), "sdl-mixer");

    audio.playMusic("sounds/beep.mp3");
    EXPECT_TRUE(audio.musicPlaying());
    audio.setMusicVolume(0);
    EXPECT_TRUE(audio.musicPlaying());

    // Both effects loop so that they are still playing when they are counted below.
    int a = audio.playEffect("sounds/beep.mp3", {1, -1, 0.5f, true});
    int b = audio.playEffect("sounds/beep.mp3", {2.0f, 0.3f, 1, true});
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(audio.playingEffects(), 2);
    // Only the second effect asks for a pitch other than 1, and that is what gets logged.
    EXPECT_EQ(rec.logsMentioning("pitch"), 1);
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffects(), 0);
}

TEST(AudioService, WithoutASoundDeviceItIsSilentAndSaysSoOnce) {
    TraceRecorder rec;
    SoundFolder folder;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.setResolver(folder.resolver());
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio.openDevice());
    // The second attempt fails like the first, but must not log the missing device again.
    EXPECT_FALSE(audio.openDevice());
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_EQ(rec.logsMentioning("no sound device"), 1);
    EXPECT_GT(audio.playEffect("sounds/beep.mp3"), 0);
}

}  // namespace
}  // namespace loom

namespace loom {
namespace {

// Runs the game thread's queue (as frames do) until COND holds, for at most 10 s.
template <class Cond>
bool framesUntil(GameThreadQueue& gameThread, Cond cond) {
    for (int i = 0; i < 2000 && !cond(); ++i) {
        gameThread.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return cond();
}

TEST(AudioService, ADeviceOpenedInTheBackgroundTakesOverAndPlaysTheMusicAskedForMeanwhile) {
    TraceRecorder rec;
    SoundFolder folder;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.setResolver(folder.resolver());
    // The driver has to be chosen before the background open starts, since that is when SDL may
    // read it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.openDeviceInBackground();
    audio.playMusic("sounds/beep.mp3");
    EXPECT_TRUE(audio.musicPlaying());
    ASSERT_TRUE(framesUntil(gameThread, [&] { return audio.backendName() == "sdl-mixer"; }))
        << "the device never took over";
    EXPECT_TRUE(audio.musicPlaying()) << "the music asked for before the device was ready";
    // The new backend has to start the music already asked for, but the trace records the game's
    // single request.
    EXPECT_EQ(rec.named("music").size(), 1u) << "taking over is not a call of the game's";
}

TEST(AudioService, WithoutADeviceTheBackgroundOpenLeavesItSilentAndSaysSoOnce) {
    TraceRecorder rec;
    SoundFolder folder;
    GameThreadQueue gameThread;
    AudioService audio(gameThread);
    audio.setResolver(folder.resolver());
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio.openDeviceInBackground();
    EXPECT_GT(audio.playEffect("sounds/beep.mp3"), 0) << "silent meanwhile, not refusing";
    // Waiting here makes the second attempt start after the first has failed, so the single log
    // line covers two complete failures.
    audio.waitForDevice();
    audio.openDeviceInBackground();
    audio.waitForDevice();
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_EQ(rec.logsMentioning("no sound device"), 1);
}

}  // namespace
}  // namespace loom
