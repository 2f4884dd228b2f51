/*
 * Plays one piece of music at a time and effects on a fixed set of mixer channels. open() brings
 * up SDL audio, the MP3 decoder and the device in that order, and the destructor releases them in
 * reverse once the sounds are stopped and freed. SDL_mixer keeps its device, channels and volumes
 * per process, so two instances would share them.
 */
#include "platform/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace loom {
namespace {

constexpr int kChannels = 32;  // effects that can sound at once

// Rounds to the mixer's steps of 0 to 128, so 0.3 gives 38.4 and then 38. The clamp matters below
// zero, where SDL_mixer would take the value as a query and change nothing.
int toMixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        // The reason is copied before the teardown, which may replace SDL's error text. Each
        // failure undoes just the steps before it, as no object exists yet to do so.
        why = std::string("no MP3 decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    // Sounds stop before their data is freed, and both happen while the device is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    // The menu asks for its music every time it is entered; the piece already playing
    // goes on instead of starting over.
    if (music_ && path == musicPath_ && loop == musicLoops_ && Mix_PlayingMusic()) return true;
    // Loaded before the old piece is stopped, so a file that cannot be decoded leaves the current
    // music playing.
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        logf("audio: cannot decode music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    musicPath_ = path;
    musicLoops_ = loop;
    // Music counts plays, so 1 is once through; Mix_PlayChannel() counts repeats, so once is 0
    // there. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        logf("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

bool MixerAudioBackend::musicPlaying() const {
    return music_ && Mix_PlayingMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    // A failed file keeps its null entry, so it is decoded and logged once and later requests get
    // null straight away.
    auto [it, fresh] = chunks_.try_emplace(path, nullptr);
    if (!fresh) return it->second;
    it->second = Mix_LoadWAV(path.c_str());
    if (!it->second) logf("audio: cannot decode effect %s: %s", path.c_str(), Mix_GetError());
    return it->second;
}

bool MixerAudioBackend::playEffect(const std::string& path, const EffectOptions& options) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    // Volume and panning go on the free channel before it starts, so no first samples
    // sound at the previous effect's settings.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        if (!warnedBusy_)
            debugf("audio: all %d effect channels busy, %s not played", kChannels, path.c_str());
        warnedBusy_ = true;
        return false;
    }
    // The gain goes on the channel because the cached chunk may be sounding on others too.
    Mix_Volume(channel, toMixerVolume(options.gain));
    float pan = std::clamp(options.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, and -1 gives left 255
    // and right 0.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    // Centre (255, 255) removes the panning a channel kept from its effect before.
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, options.loop ? -1 : 0) < 0) {
        logf("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

// With -1 the mixer returns how many channels are playing, not a yes or no.
int MixerAudioBackend::playingEffects() const {
    return Mix_Playing(-1);
}

}  // namespace loom
