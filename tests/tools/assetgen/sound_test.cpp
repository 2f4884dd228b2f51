// The sounds: the music loop is a whole number of bars of 30 s or more and runs on from its
// last sample into its first; decoded as the game decodes it (SDL2_mixer), the MP3 gives back
// the same samples, so the seam does not click; every effect is real sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mixer_decode.h"
#include "sound/sounds.h"

namespace assetgen {
namespace {

// The largest step between neighbours in [from, to), and the 99.9th percentile of all steps.
struct Steps {
    double max = 0, p999 = 0;
};
template <typename T>
Steps steps(const std::vector<T>& s) {
    std::vector<double> d;
    for (size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(double(s[i]) - double(s[i - 1])));
    Steps r;
    if (d.empty()) return r;
    std::sort(d.begin(), d.end());
    r.max = d.back();
    r.p999 = d[d.size() * 999 / 1000];
    return r;
}

TEST(AssetgenSound, MusicLoopIsWholeBarsAndContinuousAcrossTheSeam) {
    const synth::Buffer b = renderMusicLoop();
    const double seconds = double(b.size()) / synth::kRate;
    EXPECT_GE(seconds, 30.0);
    // 120 beats a minute in 4/4: a bar is 2 s.
    EXPECT_EQ(b.size() % synth::samples(2.0), 0u) << b.size();
    const Steps inner = steps(b);
    const double seam = std::fabs(b.front() - b.back());
    EXPECT_LE(seam, inner.p999) << "seam " << seam << " vs 99.9% of inner steps " << inner.p999;
    // Not silence: the tune plays all the way round, including the last bar.
    float tailPeak = 0;
    for (size_t i = b.size() - synth::samples(2.0); i < b.size(); ++i)
        tailPeak = std::max(tailPeak, std::fabs(b[i]));
    EXPECT_GT(tailPeak, 0.2f);
}

TEST_F(AssetgenMixerDecode, BackgroundMusicDecodesToTheWholeLoopWithASmoothSeam) {
    const std::vector<int16_t> pcm = decode("sounds/bg.mp3");
    const size_t expected = renderMusicLoop().size();
    // The LAME info frame lets the decoder drop the encoder's delay and padding.
    EXPECT_NEAR(double(pcm.size()), double(expected), 1152.0) << "decoded " << pcm.size();
    ASSERT_GT(pcm.size(), 1000u);
    const double seam = std::abs(int(pcm.front()) - int(pcm.back()));
    EXPECT_LE(seam, steps(pcm).p999) << "decoded seam jump " << seam;
}

TEST_F(AssetgenMixerDecode, EveryEffectDecodesToAudibleSound) {
    for (const auto& recipe : effectRecipes()) {
        const std::vector<int16_t> pcm = decode(recipe.path);
        int peak = 0;
        for (int16_t v : pcm) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(pcm.size(), size_t(synth::kRate / 20)) << recipe.path;
        EXPECT_GT(peak, 8000) << recipe.path << " is nearly silent";
    }
}

TEST(AssetgenSound, LoopingEffectsRunOnAcrossTheirSeam) {
    for (const auto& recipe : effectRecipes()) {
        if (!recipe.loops) continue;
        const synth::Buffer b = recipe.make();
        const SeamCheck c = checkSeam(b);
        EXPECT_LE(c.seamJump, steps(b).p999 * 1.5) << recipe.path;
    }
}

}  // namespace
}  // namespace assetgen
