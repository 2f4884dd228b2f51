#pragma once
// The audio service: background music and sound effects, from MP3 files named as the
// game names them ("sounds/shampooend.mp3"). A resolver given by the runner turns a name
// into a file. Every call appears in the trace with the name as given: "music" {"file",
// "loop"}, "music-volume" {"value"}, "effect" {"file", "loop"}, "stop-effects". A sound
// that is missing or cannot be decoded is logged (once per name) and skipped.
// Game thread only.
//
// Pitch: the desktop device has no pitch control, so effects always play at their
// recorded pitch; a pitch other than 1 is reported once in the log.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/base/game_thread_queue.h"

namespace loom {

// Name as the game gives it -> path of the file, or "" if there is none.
using SoundResolver = std::function<std::string(std::string_view name)>;

class AudioService {
  public:
    // Starts silent, resolving names as plain paths. A device opened in the background is
    // handed over through GAME_THREAD.
    explicit AudioService(GameThreadQueue& gameThread);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    void setResolver(SoundResolver resolver);
    // Opens the desktop's sound device. Without one the service stays silent and says so
    // in the log, once. Returns whether a device is in use. Defined beside the SDL_mixer
    // backend (mixer_device.cpp), so a build that plugs its own backend leaves SDL out.
    bool openDevice();
    // Opens the sound device on a thread of its own, so that the first frames never wait
    // for the sound system (nor for its teardown when there is no device). The service is
    // silent until the device is ready and plays through it from the next frame on; music
    // asked for meanwhile starts then. Without a device it stays silent and says so once.
    void openDeviceInBackground();
    // Takes over the device a background open made, if that open has ended (it posts a call
    // of this to the game thread when it does). Game thread.
    void adoptOpenedDevice();
    // Waits for a background open to end and takes over its device: before SDL is shut down.
    void waitForDevice();
    // Plays through `backend` from now on, at the current music volume; the one in use is
    // closed, which stops its sounds. A null backend means silent.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    // Silent from now on (headless runs); playing sounds stop.
    void useSilent();

    // Music and volume carry over from one scene to the next until changed.
    void playMusic(std::string_view file, bool loop = true);
    void stopMusic();
    // 0 .. 1 (values outside are clamped). 0 keeps the music playing, silently, so that
    // turning it up again resumes where it has got to.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    bool musicPlaying() const;

    // Returns an id (> 0) for the effect started, or 0 if it was skipped.
    int playEffect(std::string_view file, const EffectOptions& options = {});
    void stopAllEffects();
    int playingEffects() const;

    std::string backendName() const;

  private:
    struct DeviceOpening;  // a background open (mixer_device.cpp)

    std::string resolve(std::string_view file);
    void takeOpenedDevice(bool wait);
    void forgetOpening();

    GameThreadQueue& gameThread_;
    SoundResolver resolver_;
    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<DeviceOpening> opening_;
    // The music playing (resolved path), for a device that arrives after it was started.
    std::string musicPath_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    int nextEffectId_ = 1;
    bool saidSilent_ = false;
    bool saidPitch_ = false;
    std::set<std::string, std::less<>> reported_;  // names already logged as missing
};

}  // namespace loom
