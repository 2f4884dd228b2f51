/*
 * Sums tones, noise bursts and bells sample by sample into a shared mono buffer, then scales,
 * fades or folds the result. The generators go through put, which either grows the buffer or wraps
 * round inside it, so overlapping sounds simply add up. Wrapped calls need the buffer at its final
 * length first, because an empty one stays empty. foldLoop shortens the buffer, so sounds meant to
 * wrap at the loop's end belong after it.
 */
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

// Dividing by a0 here spares process a division per sample. Keep hz above 0 and below kRate / 2:
// past that alpha turns negative and the filter's output grows without bound.
Biquad Biquad::lowPass(double hz, double q) {
    Biquad f;
    const double w = 2 * M_PI * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = (1 - c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// The three b terms sum to zero, so a constant offset in the input dies away to nothing.
Biquad Biquad::highPass(double hz, double q) {
    Biquad f;
    const double w = 2 * M_PI * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = (1 + c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// Gain is 1 at hz and falls off on both sides; a larger q narrows the band.
Biquad Biquad::bandPass(double hz, double q) {
    Biquad f;
    const double w = 2 * M_PI * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// The filter remembers two inputs and two outputs, so each signal needs its own Biquad and its
// samples in order. The older value must be moved before the newer one overwrites it.
float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

double adsr(double t, double attack, double decay, double sustain, double release, double hold) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    const double r = t - hold;
    if (r >= release) return 0;
    return held(hold) * (1 - r / release);
}

double wave(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Triangle:
            // Starts at -1, not at 0 like the other shapes: phase 0.25 gives 0 and 0.5 gives 1.
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: {
            double s = 0;
            for (int k = 1; k <= 7; k += 2) s += std::sin(2 * M_PI * k * p) / k;
            return s * 4 / M_PI * 0.8;
        }
        case Wave::Saw: {
            double s = 0;
            // Alternating signs make the ramp rise through 0 at phase 0, with its drop at half a
            // cycle.
            for (int k = 1; k <= 8; ++k) s += std::sin(2 * M_PI * k * p) / k * ((k % 2) ? 1 : -1);
            return s * 2 / M_PI * 0.8;
        }
    }
    return 0;
}

namespace {
// In a wrapped 52920-sample buffer, index 53000 lands on 80. Without wrap the gap up to index is
// filled with silence.
void put(Buffer& out, size_t index, float v, bool wrap) {
    if (wrap) {
        if (out.empty()) return;
        out[index % out.size()] += v;
        return;
    }
    if (index >= out.size()) out.resize(index + 1, 0.0f);
    out[index] += v;
}
}  // namespace

void addTone(Buffer& out, double at, const Tone& t, bool wrap) {
    const size_t start = samples(at);
    const size_t n = samples(t.seconds + t.release);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        double f = t.freq;
        // The sweep is even in pitch: 300 to 1200 Hz over 0.6 s passes 600 at 0.3 s. The cap holds
        // the end frequency through the release.
        if (t.freqEnd > 0)
            f = t.freq * std::pow(t.freqEnd / t.freq, std::min(1.0, time / t.seconds));
        if (t.vibratoDepth > 0)
            f *= std::pow(2.0, t.vibratoDepth / 12 * std::sin(2 * M_PI * t.vibratoHz * time));
        // Summing the phase step by step keeps the waveform unbroken while f changes; f * time
        // would jump.
        phase += f / kRate;
        const double env = adsr(time, t.attack, t.decay, t.sustain, t.release, t.seconds);
        put(out, start + i, static_cast<float>(wave(t.wave, phase) * env * t.gain), wrap);
    }
}

void addNoise(Buffer& out, double at, const NoiseBurst& b, bool wrap) {
    Noise noise(b.seed);
    // The filters live outside the loop because their history must carry from sample to sample.
    Biquad hp = Biquad::highPass(b.lowHz > 0 ? b.lowHz : 20);
    Biquad lp = Biquad::lowPass(b.highHz > 0 ? b.highHz : 18000);
    Biquad bp = Biquad::bandPass(b.bandHz > 0 ? b.bandHz : 1000, b.bandQ);
    const size_t start = samples(at), n = samples(b.seconds + b.release);
    for (size_t i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        float x = noise.next();
        if (b.bandHz > 0) {
            // The band keeps only part of the noise's energy, so it is raised here.
            x = bp.process(x) * 2.5f;
        } else {
            x = lp.process(hp.process(x));
        }
        const double env = adsr(time, b.attack, b.decay, b.sustain, b.release, b.seconds);
        put(out, start + i, static_cast<float>(x * env * b.gain), wrap);
    }
}

void addBell(Buffer& out, double at, double freq, double seconds, double gain, bool wrap) {
    const double ratios[] = {1.0, 2.0, 2.76, 4.07};
    const double levels[] = {1.0, 0.45, 0.25, 0.12};
    // Higher partials are quieter and die sooner: for a 0.8 s bell the last one lasts 0.8 / 2.8,
    // about 0.29 s.
    for (int k = 0; k < 4; ++k) {
        Tone t{.wave = Wave::Sine,
               .freq = freq * ratios[k],
               .seconds = 0.001,
               .gain = gain * levels[k],
               .attack = 0.002,
               .decay = 0.001,
               .sustain = 1,
               .release = seconds / (1 + k * 0.6)};
        // A release-only envelope decays linearly; shape it exponentially below.
        const size_t start = samples(at), n = samples(t.release);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const double time = static_cast<double>(i) / kRate;
            phase += t.freq / kRate;
            // The 2 ms ramp avoids a click at the strike, and exp(-5) leaves under 1% when the
            // partial is cut off.
            const double env = std::min(1.0, time / 0.002) * std::exp(-5.0 * time / t.release);
            put(out, start + i, static_cast<float>(std::sin(2 * M_PI * phase) * env * t.gain),
                wrap);
        }
    }
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880.
double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void normalize(Buffer& b, double peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent or empty buffer is left as it is, avoiding a division by zero.
    if (m <= 0) return;
    const float k = static_cast<float>(peak / m);
    for (float& v : b) v *= k;
}

void fadeEnds(Buffer& b, double seconds) {
    // Capped at half the buffer so the two fades never overlap.
    const size_t n = std::min(samples(seconds), b.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

void foldLoop(Buffer& b, double seconds) {
    const size_t n = std::min(samples(seconds), b.size() / 2);
    const size_t keep = b.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;  // 0 at the seam, 1 after the fold
        // At i = 0 this is exactly b[keep], the sample that followed the new last one, so the loop
        // runs on unbroken. A 2.7 s buffer folded by 0.3 s becomes 2.4 s.
        b[i] = b[i] * k + b[keep + i] * (1 - k);
    }
    b.resize(keep);
}

}  // namespace assetgen::synth
