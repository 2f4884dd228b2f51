#pragma once
// A web address drawn as a small picture, with a built-in pixel font of 3 x 5 dots, so the
// desktop web view can show what it stands for without a font library. Letters are shown as
// capitals; a character the font lacks is drawn as a hollow box.

#include <string_view>

#include "platform/base/image.h"

namespace loom {

// Glyphs are kGlyphWidth dots wide with one dot between them, kGlyphHeight high.
inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;

// One dot per pixel, dark grey on transparent; null for an empty text. At most
// kMaxAddressChars characters are drawn (the rest is cut, with "..." in their place).
inline constexpr int kMaxAddressChars = 200;
ImageRef makeAddressPicture(std::string_view text);

}  // namespace loom
