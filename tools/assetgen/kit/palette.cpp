#include "kit/palette.h"

#include <algorithm>

namespace assetgen {

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, double amount) {
    if (amount >= 0) return mix(c, Rgba{1, 1, 1, c.a}, std::min(amount, 1.0));
    // Darken toward a warm ink instead of black: it keeps the outlines soft.
    Rgba deep{0.22, 0.10, 0.16, c.a};
    return mix(c, deep, std::min(-amount, 1.0));
}

Rgba withAlpha(Rgba c, double a) {
    return {c.r, c.g, c.b, a};
}

namespace {
// Hues spread round the wheel, with brown and navy for the darker end; no two alike.
constexpr Rgba kHair[12] = {
    hex(0x8A5535),  // 1 chocolate: dark enough to stand out on every animal's fur
    hex(0xFF7EB9),  // 2 bubblegum pink
    hex(0x4FB3F6),  // 3 sky blue
    hex(0x9460E0),  // 4 violet
    hex(0x52D69C),  // 5 mint green
    hex(0xE53B47),  // 6 cherry red
    hex(0xFF5F24),  // 7 tangerine: redder than the cat's and the tiger's orange fur
    hex(0x15A3A6),  // 8 teal
    hex(0xF7C948),  // 9 golden blonde
    hex(0xD2B0F7),  // 10 lilac
    hex(0xA3D93C),  // 11 lime
    hex(0x34407A),  // 12 midnight blue
};
constexpr const char* kHairNames[12] = {
    "chocolate", "bubblegum pink", "sky blue",      "violet", "mint green", "cherry red",
    "tangerine", "teal",           "golden blonde", "lilac",  "lime",       "midnight blue"};
}  // namespace

Rgba hairColour(int number) {
    return kHair[std::clamp(number, 1, 12) - 1];
}
const char* hairColourName(int number) {
    return kHairNames[std::clamp(number, 1, 12) - 1];
}

}  // namespace assetgen
