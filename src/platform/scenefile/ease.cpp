/*
 * Maps a key's progress t to eased progress with one closed formula per curve. The clamps at the
 * top settle both ends exactly, so the switch works strictly inside 0..1.
 */
#include "platform/scenefile/ease.h"

#include "platform/base/portable_math.h"

namespace loom::scenefile {
namespace {

constexpr float kPi = 3.14159265358979f;
// The usual overshoot of a back ease: about 10 % past the target.
constexpr float kBack = 1.70158f;

}  // namespace

float applyEase(Ease ease, float t) {
    // These ends matter for Hold, which stays at 0 for the whole stretch and reaches 1 only here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Hold:
            return 0;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            // Two half parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::CubicInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::SineIn:
            return 1 - loom::portableCos(t * kPi / 2);
        case Ease::SineOut:
            return loom::portableSin(t * kPi / 2);
        case Ease::SineInOut:
            return 0.5f * (1 - loom::portableCos(t * kPi));
        case Ease::BackIn:
            // Dips below 0 first: t = 0.5 gives about -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            constexpr float s = kBack * 1.525f;
            // u runs over 0..2, one unit per half; at t = 0.5 the second half starts at exactly
            // 0.5.
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
    }
    return t;
}

}  // namespace loom::scenefile
