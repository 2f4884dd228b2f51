#pragma once
// The desktop's sound device through SDL2_mixer. Decoded effects are kept by path for the
// whole run: the game has a few dozen short sounds and replays them constantly.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace loom {

class MixerAudioBackend final : public AudioBackend {
  public:
    // Null if no sound device can be opened; `why` then says what SDL reported.
    static std::unique_ptr<MixerAudioBackend> open(std::string& why);
    ~MixerAudioBackend() override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool musicPlaying() const override;
    void setMusicVolume(float volume) override;
    bool playEffect(const std::string& path, const EffectOptions& options) override;
    void stopAllEffects() override;
    int playingEffects() const override;
    std::string name() const override { return "sdl-mixer"; }

  private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);

    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoops_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: failed to decode
    bool warnedBusy_ = false;
};

}  // namespace loom
