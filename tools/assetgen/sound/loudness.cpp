#include "sound/loudness.h"

#include <algorithm>
#include <cmath>

namespace assetgen::loudness {
namespace {

// One second-order section, direct form I.
struct Section {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages, derived for any rate from the analogue prototypes of
// BS.1770 (at 48 kHz they give the standard's published coefficients).
Section headShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Section lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double toLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -300;
}

}  // namespace

Reading measure(const std::vector<float>& samples, int rate, bool looping) {
    Reading r;
    if (samples.empty() || rate <= 0) return r;
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    r.peakDb = peak > 0 ? 20 * std::log10(peak) : -300;

    const size_t block = static_cast<size_t>(0.4 * rate), hop = static_cast<size_t>(0.1 * rate);
    std::vector<float> signal = samples;
    if (!looping && signal.size() < block) signal.resize(block, 0.0f);
    const size_t n = signal.size();

    // The weighted signal's squares. A loop runs through the filters twice, so that the second
    // pass starts from the state its own end leaves: the weighting is then periodic too.
    Section shelf = headShelf(rate), cut = lowCut(rate);
    std::vector<double> squares(n);
    for (int pass = looping ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const double z = cut.run(shelf.run(signal[i]));
            squares[i] = z * z;
        }

    // Prefix sums, so each block's mean is two look-ups; a loop's blocks wrap round.
    std::vector<double> sums(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + squares[i];
    auto sumOver = [&](size_t from, size_t count) {
        double s = 0;
        while (count > 0) {
            const size_t take = std::min(count, n - from);
            s += sums[from + take] - sums[from];
            count -= take;
            from = 0;
        }
        return s;
    };
    std::vector<double> blocks;
    const size_t starts = looping ? std::max<size_t>(1, n / hop) : (n - block) / hop + 1;
    for (size_t j = 0; j < starts; ++j)
        blocks.push_back(sumOver((j * hop) % n, block) / static_cast<double>(block));

    auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        size_t count = 0;
        for (double b : blocks)
            if (toLufs(b) > gateLufs) sum += b, ++count;
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(kSilence);
    if (ungated <= 0) return r;
    r.integrated = std::max(kSilence, toLufs(gatedMean(toLufs(ungated) - 10)));
    return r;
}

}  // namespace assetgen::loudness
