#pragma once
// The backend with no device: headless runs, and desktops without sound. It still opens
// each file and checks that it starts like an MP3, so a missing or broken sound shows up
// in the log of a headless test run as it would on a real device.

#include <map>

#include "platform/audio/audio_backend.h"

namespace loom {

class SilentAudioBackend final : public AudioBackend {
  public:
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { musicPlaying_ = false; }
    bool musicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float) override {}
    bool playEffect(const std::string& path, const EffectOptions& options) override;
    // One-shot effects end at once in silence; looping ones play until stopped.
    void stopAllEffects() override { loopingEffects_ = 0; }
    int playingEffects() const override { return loopingEffects_; }
    std::string name() const override { return "silent"; }

  private:
    bool checkFile(const std::string& path);

    std::map<std::string, bool> checked_;  // path -> usable; each file is looked at once
    bool musicPlaying_ = false;
    int loopingEffects_ = 0;
};

}  // namespace loom
