#include "platform/webview/address_picture.h"

#include <cctype>
#include <string>

namespace loom {
namespace {

struct Glyph {
    char c;
    const char* rows[kGlyphHeight];
};

// Our own dot patterns, '#' for a dot.
constexpr Glyph kGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "#.#", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "#.#", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {':', {"...", ".#.", "...", ".#.", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'-', {"...", "...", "###", "...", "..."}},
    {'_', {"...", "...", "...", "...", "###"}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'=', {"...", "###", "...", "###", "..."}}, {'&', {".#.", "#.#", ".#.", "#.#", ".##"}},
    {'%', {"#.#", "..#", ".#.", "#..", "#.#"}}, {'#', {"#.#", "###", "#.#", "###", "#.#"}},
    {'~', {"...", ".#.", "#.#", "...", "..."}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
    {',', {"...", "...", "...", ".#.", "#.."}}, {'@', {"###", "#.#", "###", "#..", "###"}},
    {'!', {".#.", ".#.", ".#.", "...", ".#."}}, {' ', {"...", "...", "...", "...", "..."}},
};
constexpr Glyph kUnknown = {'\0', {"###", "#.#", "#.#", "#.#", "###"}};

const Glyph& glyphFor(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == upper) return g;
    return kUnknown;
}

}  // namespace

ImageRef makeAddressPicture(std::string_view text) {
    std::string shown(text.substr(0, kMaxAddressChars));
    if (text.size() > static_cast<size_t>(kMaxAddressChars))
        shown.replace(shown.size() - 3, 3, "...");
    if (shown.empty()) return nullptr;

    auto image = std::make_shared<Image>();
    image->width = static_cast<int>(shown.size()) * (kGlyphWidth + 1) - 1;
    image->height = kGlyphHeight;
    image->pixels.assign(static_cast<size_t>(image->width) * image->height * 4, 0);
    image->id = Image::nextId();
    constexpr std::uint8_t kInk = 0x50;  // dark grey, fully opaque (premultiplied)
    for (size_t i = 0; i < shown.size(); ++i) {
        const Glyph& g = glyphFor(shown[i]);
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (g.rows[row][col] != '#') continue;
                const int x = static_cast<int>(i) * (kGlyphWidth + 1) + col;
                std::uint8_t* px =
                    &image->pixels[(static_cast<size_t>(row) * image->width + x) * 4];
                px[0] = px[1] = px[2] = kInk;
                px[3] = 0xFF;
            }
        }
    }
    return image;
}

}  // namespace loom
