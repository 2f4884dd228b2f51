/*
 * Opens the mixer before each test and closes it after, so a derived test can turn a sound file
 * into plain samples with decode(). The samples come in the device's format, which set-up
 * therefore insists on.
 */
#pragma once
// Decodes the generated sounds the way the game does, through SDL2_mixer (dummy audio
// driver, 44.1 kHz mono 16 bit, as the files are written).

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/synth.h"
#include "test_support.h"

namespace assetgen {

class AssetgenMixerDecode : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before SDL_Init, which picks the driver; the 1 overrides a value already set.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(synth::kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, synth::kRate);
        ASSERT_EQ(channels, 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    std::vector<int16_t> decode(const std::string& relPath) {
        const auto path = testing::assetsDir() / relPath;
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        // EXPECT rather than ASSERT above, since ASSERT cannot return from a function with a
        // result; an unreadable file yields no samples.
        if (!chunk) return {};
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        // The length is in bytes, two per sample: 88,200 bytes give 44,100 samples. They are
        // copied before the chunk is freed.
        std::vector<int16_t> out(s, s + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return out;
    }
};

}  // namespace assetgen
