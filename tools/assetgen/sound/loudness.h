#pragma once
// A loudness meter after ITU-R BS.1770-4 / EBU R128 for mono sounds: K-weighting (a high
// shelf for the head's effect and a high pass below 40 Hz), 400 ms blocks every 100 ms, an
// absolute gate at -70 LUFS and a relative gate 10 LU under the ungated level. The recipes
// level every sound with it, and the asset tests hold the mix to it.

#include <cstddef>
#include <vector>

namespace assetgen::loudness {

// Below the absolute gate: what silence reads.
inline constexpr double kSilence = -70.0;

struct Reading {
    double integrated = kSilence;  // LUFS
    double peakDb = -300;          // sample peak, dBFS
};

// Integrated loudness of SAMPLES (-1..1) at RATE. A looping sound is measured round its
// seam (the blocks that run past the end go on at the start), as the player hears it when it
// plays for a while. A sound shorter than one block is measured as one block.
Reading measure(const std::vector<float>& samples, int rate, bool looping);

}  // namespace assetgen::loudness
