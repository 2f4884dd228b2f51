#pragma once
// A small deterministic synthesiser: mono float samples at 44.1 kHz, built from a few
// primitives that the sound recipes combine. No randomness but the seeded noise source.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::synth {

inline constexpr int kRate = 44100;

using Buffer = std::vector<float>;

inline size_t samples(double seconds) {
    return static_cast<size_t>(seconds * kRate + 0.5);
}

// Seeded white noise in -1..1 (xorshift), the same sequence for the same seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

// A biquad filter (the usual cookbook forms).
class Biquad {
  public:
    static Biquad lowPass(double hz, double q = 0.707);
    static Biquad highPass(double hz, double q = 0.707);
    static Biquad bandPass(double hz, double q);
    float process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
double adsr(double t, double attack, double decay, double sustain, double release, double hold);

enum class Wave { Sine, Triangle, Square, Saw };
// A band-limited-enough oscillator value at phase (in cycles); the square and saw are made of
// a few odd/all harmonics so that high notes stay soft.
double wave(Wave w, double phase);

struct Tone {
    Wave wave = Wave::Sine;
    double freq = 440;   // start frequency, Hz
    double freqEnd = 0;  // > 0: exponential sweep to this at the end
    double seconds = 0.3;
    double gain = 0.5;
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};

// Adds a tone into out starting at `at` seconds (out grows as needed). With wrap, samples past
// the end of out wrap round to its start instead (for seamless loops; out keeps its size).
void addTone(Buffer& out, double at, const Tone& tone, bool wrap = false);

struct NoiseBurst {
    double seconds = 0.2;
    double gain = 0.4;
    double attack = 0.002, decay = 0.05, sustain = 0.5, release = 0.1;
    double lowHz = 0, highHz = 0;  // > 0: high-pass at lowHz, low-pass at highHz
    double bandHz = 0, bandQ = 1;  // > 0: band-pass instead
    uint32_t seed = 1;
};
void addNoise(Buffer& out, double at, const NoiseBurst& burst, bool wrap = false);

// A bell: a few inharmonic decaying partials.
void addBell(Buffer& out, double at, double freq, double seconds, double gain, bool wrap = false);

// Midi note number to Hz.
double noteHz(int midi);

// Scales so that the peak is `peak`; fades the first and last few milliseconds (not for loops).
void normalize(Buffer& b, double peak = 0.89);
void fadeEnds(Buffer& b, double seconds = 0.004);
// Makes a looping effect seamless: the last `seconds` are folded onto the start with a
// complementary fade, and the buffer is shortened by that much.
void foldLoop(Buffer& b, double seconds);

}  // namespace assetgen::synth
