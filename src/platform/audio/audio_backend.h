#pragma once
// What actually makes (or does not make) the sound behind AudioService. Paths here are
// already resolved to files; names as the game gave them stay in the service.

#include <string>

namespace loom {

struct EffectOptions {
    float pitch = 1.0f;  // 1 is the recorded pitch (the only one the desktop can play)
    float pan = 0.0f;    // -1 left .. 0 centre .. 1 right
    float gain = 1.0f;   // 0 .. 1
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // False if the file cannot be read or decoded (the backend logs why).
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // False if the file cannot be read or decoded, or nothing is free to play it.
    virtual bool playEffect(const std::string& path, const EffectOptions& options) = 0;
    virtual void stopAllEffects() = 0;
    virtual int playingEffects() const = 0;
    virtual std::string name() const = 0;
};

}  // namespace loom
