#include "platform/base/portable_math.h"

#include <cmath>
#include <cstddef>

namespace loom {
namespace {

// pi/2 in three parts: the first two have 33 bits, so k times either is exact for the
// quarter-turn counts k the game can meet, and the reduced angle keeps its precision.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Taylor series on [-pi/4, pi/4] in powers of z = r * r, highest first; the first term left
// out is below 1e-19 there.
constexpr double kSinTerms[] = {
    1.0 / 355687428096000.0,  //  1/17!
    -1.0 / 1307674368000.0,   // -1/15!
    1.0 / 6227020800.0,       //  1/13!
    -1.0 / 39916800.0,        // -1/11!
    1.0 / 362880.0,           //  1/9!
    -1.0 / 5040.0,            // -1/7!
    1.0 / 120.0,              //  1/5!
    -1.0 / 6.0,               // -1/3!
};
constexpr double kCosTerms[] = {
    1.0 / 6402373705728000.0,  //  1/18!
    -1.0 / 20922789888000.0,   // -1/16!
    1.0 / 87178291200.0,       //  1/14!
    -1.0 / 479001600.0,        // -1/12!
    1.0 / 3628800.0,           //  1/10!
    -1.0 / 40320.0,            // -1/8!
    1.0 / 720.0,               //  1/6!
    -1.0 / 24.0,               // -1/4!
    1.0 / 2.0,                 //  1/2! (subtracted below)
};

// Horner's rule, one rounding per step in this order on every target.
template <std::size_t N>
double series(const double (&terms)[N], double z) {
    double p = terms[0];
    for (std::size_t i = 1; i < N; ++i) p = p * z + terms[i];
    return p;
}

double sinNear0(double r) {
    const double z = r * r;
    return r + r * z * series(kSinTerms, z);
}

double cosNear0(double r) {
    const double z = r * r;
    return 1.0 - z * series(kCosTerms, z);
}

// The angle as k quarter turns plus a remainder in [-pi/4, pi/4]; k comes back modulo 4.
double reduce(double x, int& quarter) {
    const double k = std::nearbyint(x * kTwoOverPi);
    quarter = static_cast<int>(std::fmod(k, 4.0));
    if (quarter < 0) quarter += 4;
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

}  // namespace

double portableSin(double radians) {
    if (!std::isfinite(radians)) return radians - radians;  // NaN, as the C library gives
    int quarter = 0;
    const double r = reduce(radians, quarter);
    switch (quarter) {
        case 0:
            return sinNear0(r);
        case 1:
            return cosNear0(r);
        case 2:
            return -sinNear0(r);
        default:
            return -cosNear0(r);
    }
}

double portableCos(double radians) {
    if (!std::isfinite(radians)) return radians - radians;
    int quarter = 0;
    const double r = reduce(radians, quarter);
    switch (quarter) {
        case 0:
            return cosNear0(r);
        case 1:
            return -sinNear0(r);
        case 2:
            return -cosNear0(r);
        default:
            return sinNear0(r);
    }
}

}  // namespace loom
