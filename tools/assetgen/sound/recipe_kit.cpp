/*
 * Builds up sounds in sample buffers from notes, noise and hums, then shapes loops and sets
 * loudness. mallet and addHum add to what the buffer already holds, so calls can be layered, while
 * softNoise returns a new buffer. levelTo belongs last, since it meters the whole buffer and
 * anything mixed in later would shift the loudness it set.
 */
#include "sound/recipe_kit.h"

#include <algorithm>
#include <cmath>

#include "sound/loudness.h"

namespace assetgen::recipe {
using namespace synth;

namespace {

// The soft knee: samples above KNEE bend toward CEILING and never pass it.
void roundPeaks(Buffer& b) {
    constexpr double kKnee = 0.72, kCeiling = 0.93;
    for (float& v : b) {
        const double a = std::fabs(v);
        if (a <= kKnee) continue;
        // The curve leaves the knee at slope 1, so the join has no corner, then flattens toward
        // the ceiling: 1.0 comes out near 0.903.
        const double bent =
            kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
        v = static_cast<float>(v < 0 ? -bent : bent);
    }
}

void scaleByDb(Buffer& b, double db) {
    // Whole hundredths of a decibel: -3.217 dB rounds to -322 steps, a factor of 10^-0.161 or
    // about 0.69.
    const double steps = std::round(db * 100);
    const float k = static_cast<float>(std::pow(10.0, steps / 2000));
    for (float& v : b) v *= k;
}

}  // namespace

void levelTo(Buffer& b, double lufs, bool looping) {
    // Twice: the knee takes a little off the sharpest sounds, the second pass gives it back.
    for (int pass = 0; pass < 2; ++pass) {
        const double now = loudness::measure(b, kRate, looping).integrated;
        // Silent and empty buffers read kSilence; without this return, near-silence would be
        // boosted by some 50 dB toward the target.
        if (now <= loudness::kSilence) return;
        scaleByDb(b, lufs - now);
        roundPeaks(b);
    }
}

void arpeggio(Buffer& b, double at, std::initializer_list<int> notes, double step, Wave w,
              double gain, double len, bool wrap) {
    double t = at;
    for (int n : notes) {
        addTone(b, t,
                {.wave = w,
                 .freq = noteHz(n),
                 .seconds = len,
                 .gain = gain,
                 .attack = 0.004,
                 .decay = 0.08,
                 .sustain = 0.5,
                 .release = 0.18},
                wrap);
        t += step;
    }
}

void sparkle(Buffer& b, double at, int count, double spacing, double gain, int baseNote) {
    // Semitones above the base note, up two octaves and part of the way back. The modulus below
    // must match the ten entries.
    static const int steps[] = {0, 4, 7, 12, 16, 19, 24, 19, 16, 12};
    for (int i = 0; i < count; ++i)
        addBell(b, at + i * spacing, noteHz(baseNote + steps[i % 10]), 0.5, gain);
}

void plip(Buffer& b, double at, double fromHz, double toHz, double gain, bool wrap) {
    addTone(b, at,
            {.wave = Wave::Sine,
             .freq = fromHz,
             .freqEnd = toHz,
             .seconds = 0.06,
             .gain = gain,
             .attack = 0.003,
             .decay = 0.03,
             .sustain = 0.6,
             .release = 0.05},
            wrap);
}

void mallet(Buffer& b, double at, int note, double seconds, double gain) {
    const double f = noteHz(note);
    const size_t start = samples(at), n = samples(seconds);
    // Grows the buffer to fit the note but never shortens it, so notes can be added in any order,
    // even to an empty buffer.
    if (b.size() < start + n) b.resize(start + n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A soft 8 ms attack (no click) and an exponential ring.
        const double env = std::min(1.0, t / 0.008) * std::exp(-4.5 * t / seconds);
        const double v = std::sin(2 * M_PI * f * t) + 0.18 * std::sin(4 * M_PI * f * t);
        b[start + i] += static_cast<float>(v * env * gain);
    }
}

Buffer softNoise(double seconds, double lowHz, double highHz, double gain, uint32_t seed) {
    Noise noise(seed);
    Biquad hp1 = Biquad::highPass(lowHz), hp2 = Biquad::highPass(lowHz);
    Biquad lp1 = Biquad::lowPass(highHz), lp2 = Biquad::lowPass(highHz);
    Buffer b(samples(seconds));
    // Let the filters settle before the first kept sample.
    for (size_t i = 0; i < samples(0.05); ++i)
        lp2.process(lp1.process(hp2.process(hp1.process(noise.next()))));
    for (float& v : b)
        v = lp2.process(lp1.process(hp2.process(hp1.process(noise.next())))) *
            static_cast<float>(gain);
    return b;
}

void addHum(Buffer& b, double hz, double gain) {
    if (b.empty()) return;
    const double seconds = static_cast<double>(b.size()) / kRate;
    // Whole cycles let the sine meet itself at the seam: 50.3 Hz over 2 s is 100.6 cycles, so 101
    // are used, giving 50.5 Hz.
    const double cycles = std::max(1.0, std::round(hz * seconds));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += static_cast<float>(gain * std::sin(2 * M_PI * cycles * static_cast<double>(i) /
                                                   static_cast<double>(b.size())));
}

void swell(Buffer& b, double floor, double rise) {
    const double total = static_cast<double>(b.size()) / kRate;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Climbs from 0 to 1 over RISE and falls back at the end: with a rise of 0.5 s, t = 0.25
        // gives 0.5. In a buffer shorter than two rises the ramps meet below 1, so full level is
        // not reached.
        const double edge = std::min({1.0, t / rise, (total - t) / rise});
        const double smooth = edge * edge * (3 - 2 * edge);
        b[i] *= static_cast<float>(floor + (1 - floor) * smooth);
    }
}

void closeLoop(Buffer& b, double seconds, double fold) {
    // Cuts the render or pads it with silence to SECONDS plus FOLD, so the tail to be folded has
    // the expected length.
    b.resize(samples(seconds + fold), 0.0f);
    foldLoop(b, fold);
}

}  // namespace assetgen::recipe
