// The sound mix, measured as a listener hears it: every file decoded as the game decodes it
// and metered after EBU R128 (integrated loudness, LUFS). The working loops sit in one band,
// so no tool is lost under another; the try-again sound is kinder than the success; loops
// start soft, because the salon starts them afresh every time the finger comes back over the
// head. The table of every file is printed, for the mix's notes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "mixer_decode.h"
#include "sound/loudness.h"
#include "sound/sounds.h"

namespace assetgen {
namespace {

std::vector<float> toFloat(const std::vector<int16_t>& pcm) {
    std::vector<float> out(pcm.size());
    std::transform(pcm.begin(), pcm.end(), out.begin(), [](int16_t v) { return v / 32768.0f; });
    return out;
}

std::vector<float> sine(double hz, double amplitude, double seconds) {
    std::vector<float> s(synth::samples(seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * double(i) / synth::kRate));
    return s;
}

// The meter reads the standard's own calibration signals as the standard says.
TEST(Loudness, MeterReadsTheReferenceTonesAndGatesSilence) {
    // A 997 Hz tone at -20 dBFS in one channel reads -23.0 LUFS (-3.01 at full scale).
    const auto tone = sine(997, 0.1, 5.0);
    EXPECT_NEAR(loudness::measure(tone, synth::kRate, false).integrated, -23.0, 0.1);
    EXPECT_NEAR(loudness::measure(tone, synth::kRate, false).peakDb, -20.0, 0.01);
    // Silence after the tone is gated out: the reading hardly drops (only the few blocks that
    // straddle the tone's end count, partly silent).
    auto withPause = tone;
    withPause.resize(withPause.size() * 3, 0.0f);
    EXPECT_NEAR(loudness::measure(withPause, synth::kRate, false).integrated, -23.0, 0.25);
    // K-weighting: 40 Hz counts for less, 4 kHz for more than 1 kHz.
    EXPECT_LT(loudness::measure(sine(40, 0.1, 2.0), synth::kRate, false).integrated, -23.5);
    EXPECT_GT(loudness::measure(sine(4000, 0.1, 2.0), synth::kRate, false).integrated, -21.0);
    // A blip shorter than a block is measured as one block; nothing at all reads as silence.
    EXPECT_GT(loudness::measure(sine(997, 0.5, 0.1), synth::kRate, false).integrated, -20.0);
    EXPECT_EQ(loudness::measure(std::vector<float>(44100, 0.0f), synth::kRate, false).integrated,
              loudness::kSilence);
    // A loop is metered round its seam: a tone that ends where it starts reads as the tone.
    EXPECT_NEAR(loudness::measure(sine(1000, 0.1, 1.0), synth::kRate, true).integrated, -23.0, 0.1);
}

// The share of a sound's energy above HZ (two high-pass stages, 24 dB an octave).
double shareAbove(const std::vector<float>& s, double hz) {
    synth::Biquad a = synth::Biquad::highPass(hz), b = synth::Biquad::highPass(hz);
    double all = 0, high = 0;
    for (float v : s) {
        const double h = b.process(a.process(v));
        all += double(v) * v;
        high += h * h;
    }
    return all > 0 ? high / all : 0;
}

struct Measured {
    std::string path;
    bool loops;
    loudness::Reading reading;
    double firstTenthLufs;  // the level of its first 100 ms
    double bright;          // the share of its energy above 5 kHz
};

// The loops the salon starts afresh every time the finger comes back over the head.
bool restartedOnReturn(const std::string& path) {
    for (const char* name : {"drop", "shower", "dryer", "combing", "spray-sound", "hair-roller"})
        if (path == std::string("sounds/") + name + ".mp3") return true;
    return false;
}

class SoundMix : public AssetgenMixerDecode {
  protected:
    std::vector<Measured> measureAll() {
        std::vector<Measured> all;
        for (const auto& recipe : effectRecipes()) {
            const std::vector<float> pcm = toFloat(decode(recipe.path));
            std::vector<float> start(pcm.begin(),
                                     pcm.begin() + std::min(pcm.size(), synth::samples(0.1)));
            // Metered as a loop, the first tenth fills a block by itself: its own level.
            all.push_back(
                {recipe.path, recipe.loops, loudness::measure(pcm, synth::kRate, recipe.loops),
                 loudness::measure(start, synth::kRate, true).integrated, shareAbove(pcm, 5000)});
        }
        const std::vector<float> music = toFloat(decode("sounds/bg.mp3"));
        all.push_back({"sounds/bg.mp3", true, loudness::measure(music, synth::kRate, true), 0,
                       shareAbove(music, 5000)});
        std::printf("%-34s %-5s %8s %8s %10s %9s\n", "file", "loop", "LUFS", "peak dB",
                    "start LUFS", "> 5 kHz");
        for (const auto& m : all)
            std::printf("%-34s %-5s %8.1f %8.1f %10.1f %8.1f%%\n", m.path.c_str(),
                        m.loops ? "yes" : "", m.reading.integrated, m.reading.peakDb,
                        m.firstTenthLufs, 100 * m.bright);
        return all;
    }
};

TEST_F(SoundMix, WorkingLoopsSitInOneBandAndStartSoft) {
    const auto all = measureAll();
    double quietest = 0, loudest = -100;
    std::string quietName, loudName;
    for (const auto& m : all) {
        if (!m.loops || m.path == "sounds/bg.mp3") continue;
        if (m.reading.integrated < quietest) quietest = m.reading.integrated, quietName = m.path;
        if (m.reading.integrated > loudest) loudest = m.reading.integrated, loudName = m.path;
        // Started afresh at every return over the head: the first tenth of a second is
        // well under the loop's own level, so a restart fades in rather than cuts in.
        if (restartedOnReturn(m.path)) {
            EXPECT_LT(m.firstTenthLufs, m.reading.integrated - 6) << m.path << " starts loud";
        }
    }
    EXPECT_LE(loudest - quietest, 3.0)
        << loudName << " at " << loudest << " LUFS, " << quietName << " at " << quietest;
}

// Water and air are band-limited noise: nothing hisses across the whole band.
TEST_F(SoundMix, WaterAndAirAreSoft) {
    for (const char* name : {"shower", "hand-shower", "dryer"}) {
        const std::string path = std::string("sounds/") + name + ".mp3";
        EXPECT_LT(shareAbove(toFloat(decode(path)), 5000), 0.08) << path;
    }
}

TEST_F(SoundMix, OneShotsSitAroundTheLoopsAndTryAgainIsGentle) {
    const auto all = measureAll();
    std::map<std::string, double> lufs;
    double loops = 0;
    int loopCount = 0;
    for (const auto& m : all) {
        lufs[m.path] = m.reading.integrated;
        if (m.loops && m.path != "sounds/bg.mp3") loops += m.reading.integrated, ++loopCount;
    }
    ASSERT_GT(loopCount, 0);
    loops /= loopCount;
    for (const auto& m : all) {
        if (m.loops) continue;
        // A cheer may stand out over the working sounds, but none shouts and none is lost.
        EXPECT_LE(m.reading.integrated, loops + 6) << m.path;
        EXPECT_GE(m.reading.integrated, loops - 6) << m.path;
        EXPECT_LE(m.reading.peakDb, -0.5) << m.path << " clips";
    }
    // Not doing it right yet is no punishment: softer than the success, and softer than the
    // tools the child has just been using.
    EXPECT_LE(lufs["sounds/try-again.mp3"], lufs["sounds/congratulation.mp3"] - 3);
    EXPECT_LE(lufs["sounds/try-again.mp3"], loops);
    // The music lies under the effects.
    EXPECT_LE(lufs["sounds/bg.mp3"], loops - 2);
}

}  // namespace
}  // namespace assetgen
