#pragma once
// The game's colours: a pastel salon with bold, warm accents. Outlines are never black: each
// shape is outlined with a darker shade of its own fill (see shade()).

#include <cstdint>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba hex(uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// amount < 0 darkens toward a deep warm brown, > 0 lightens toward white.
Rgba shade(Rgba c, double amount);
Rgba withAlpha(Rgba c, double a);
Rgba mix(Rgba a, Rgba b, double t);

namespace pal {
// Room and panels.
inline constexpr Rgba wallPink = hex(0xFFD9E4);
inline constexpr Rgba wallStripe = hex(0xFFC6D7);
inline constexpr Rgba floorMint = hex(0xBDEBD9);
inline constexpr Rgba floorMintDark = hex(0x9ADCC5);
inline constexpr Rgba cream = hex(0xFFF6E6);
inline constexpr Rgba panelLilac = hex(0xE5D4FF);
inline constexpr Rgba panelEdge = hex(0x9C7ADB);
inline constexpr Rgba skyBlue = hex(0x9ED8FF);
// Buttons.
inline constexpr Rgba buttonPink = hex(0xFF6FA5);
inline constexpr Rgba buttonOrange = hex(0xFF9F43);
inline constexpr Rgba buttonGreen = hex(0x45C96B);
inline constexpr Rgba buttonBlue = hex(0x4AA8F0);
inline constexpr Rgba buttonPurple = hex(0x9E6BE8);
inline constexpr Rgba buttonRed = hex(0xF0505A);
inline constexpr Rgba buttonYellow = hex(0xFFD23F);
inline constexpr Rgba white = hex(0xFFFFFF);
inline constexpr Rgba ink = hex(0x4A2C3A);  // text outline and darkest lines
inline constexpr Rgba shadow = hex(0x3A1F2E, 0.28);
// Tools.
inline constexpr Rgba metal = hex(0xC9D3DE);
inline constexpr Rgba water = hex(0x7CC8FF);
inline constexpr Rgba foam = hex(0xFFFFFF);
// Animals.
inline constexpr Rgba catFur = hex(0xFFB35C);
inline constexpr Rgba catStripe = hex(0xE8893A);
inline constexpr Rgba giraffeFur = hex(0xFFD66B);
inline constexpr Rgba giraffeSpot = hex(0xC9813E);
inline constexpr Rgba lionFur = hex(0xF7C15A);
inline constexpr Rgba lionMane = hex(0xD9822B);
inline constexpr Rgba tigerFur = hex(0xFF9233);
inline constexpr Rgba tigerStripe = hex(0x4A2C3A);
inline constexpr Rgba muzzle = hex(0xFFF3DF);
inline constexpr Rgba nosePink = hex(0xF27A9A);
inline constexpr Rgba eyeWhite = hex(0xFFFFFF);
inline constexpr Rgba pupil = hex(0x2F1D2A);
}  // namespace pal

// The twelve hair colours, by colour number 1..12 (grid item k is number k + 1).
Rgba hairColour(int number);
// A short name for each, for ART.md and tests.
const char* hairColourName(int number);

}  // namespace assetgen
