#pragma once
// MP3 encoding with LAME. The file starts with a LAME info frame that records the encoder
// delay and padding, so decoders that honour it (SDL2_mixer's do) give back exactly the
// samples that went in: a loop stays a whole number of bars with no gap at the seam.

#include <cstdint>
#include <vector>

#include "sound/synth.h"

namespace assetgen {

struct Mp3Options {
    int kbps = 96;    // constant bit rate
    int quality = 2;  // LAME's algorithm quality, 0 best .. 9 fastest
};

// Encodes mono samples (-1..1, clipped) at synth::kRate. Throws std::runtime_error on failure.
std::vector<uint8_t> encodeMp3(const synth::Buffer& samples, Mp3Options options = {});

}  // namespace assetgen
