/*
 * Draws animal-face icons from a table with one row of colours and shape choices per animal. All
 * coordinates belong to a 100 by 100 square, which drawAppIcon moves and scales into the requested
 * box. It paints the tile, ears, head disc and face in that order, so the head hides the ear roots
 * and the features end up on top. A new animal built from existing kinds needs only a table row
 * and a matching kAppIcons; a new kind of ear or snout also needs its own case in ears or face.
 */
#include "pictures/app_icons.h"

#include <cmath>

#include "kit/canvas.h"
#include "kit/palette.h"
#include "kit/shapes.h"

namespace assetgen {
namespace {

enum class Ears { Floppy, Long, Round, BigRound, Pointy, Tufts, None };
// Selects the whole face layout, not just the nose: eye position and size depend on it, and so do
// the owl's eye discs and the frog's eye bumps.
enum class Snout { Muzzle, Pig, Duck, Owl, Frog };

struct Critter {
    const char* name;
    Rgba back;  // the icon's colour
    Rgba fur;
    // Long and BigRound use this for the inner ear and take the fur colour outside; the other ear
    // shapes are filled with it.
    Rgba ear;  // outer ears (or eye patches for the panda)
    Ears ears;
    Snout snout;
    bool patches;  // the panda's eye patches
};

// Per-animal differences as data: colours, ears and snout.
const Critter kCritters[kAppIcons] = {
    {"Puppy Spa", hex(0x7CC8F8), hex(0xF3D2A2), hex(0xB7804E), Ears::Floppy, Snout::Muzzle, false},
    {"Bunny Bakery", hex(0xFFB3CF), hex(0xFFFFFF), hex(0xFFB3CF), Ears::Long, Snout::Muzzle, false},
    {"Panda Paint", hex(0xA7E8A0), hex(0xFFFFFF), hex(0x3F3448), Ears::Round, Snout::Muzzle, true},
    {"Kitty Closet", hex(0xD9B8FF), hex(0xFFB35C), hex(0xE8893A), Ears::Pointy, Snout::Muzzle,
     false},
    {"Duck Bath", hex(0x8FD7FF), hex(0xFFE066), hex(0xFFE066), Ears::None, Snout::Duck, false},
    {"Fox Garden", hex(0xC9F0A0), hex(0xFF8A3D), hex(0xFF8A3D), Ears::Pointy, Snout::Muzzle, false},
    {"Owl School", hex(0xFFD89A), hex(0xB08060), hex(0x8C6244), Ears::Tufts, Snout::Owl, false},
    {"Frog Pond", hex(0x9EE6E0), hex(0x7AD46A), hex(0x7AD46A), Ears::None, Snout::Frog, false},
    {"Bear Picnic", hex(0xFFC2A8), hex(0xB9804F), hex(0x9A673C), Ears::Round, Snout::Muzzle, false},
    {"Piggy Party", hex(0xFFE08A), hex(0xFFB7C8), hex(0xFF9DB5), Ears::Pointy, Snout::Pig, false},
    {"Mouse Maze", hex(0xB8D4FF), hex(0xC9C3D6), hex(0xFFB3CF), Ears::BigRound, Snout::Muzzle,
     false},
};

// All sizes follow from r, so an eye keeps its proportions. Pupil and glint are shifted the same
// way in both eyes rather than mirrored, which makes the pair look in one direction. The pupil
// reaches at most about 0.79 r from the centre, so it stays inside the white.
void eye(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r);
    paint(cr, pal::eyeWhite, {.outline = 2, .light = 0, .edge = -0.6});
    circlePath(cr, x + r * 0.15, y + r * 0.15, r * 0.58);
    fillFlat(cr, pal::pupil);
    circlePath(cr, x + r * 0.35, y - r * 0.1, r * 0.22);
    fillFlat(cr, pal::white);
}

// Runs before the head disc of radius 28 at (50, 56) is painted, so parts of an ear within that
// disc disappear. The side factor mirrors each shape about x = 50.
void ears(cairo_t* cr, const Critter& c) {
    switch (c.ears) {
        case Ears::Floppy:
            for (int side : {-1, 1}) {
                ellipsePath(cr, 50 + side * 30, 56, 10, 22);
                paint(cr, c.ear, {.outline = 3});
            }
            break;
        case Ears::Long:
            for (int side : {-1, 1}) {
                ellipsePath(cr, 50 + side * 13, 18, 8, 22);
                paint(cr, c.fur, {.outline = 3, .edge = -0.35});
                ellipsePath(cr, 50 + side * 13, 20, 4, 15);
                fillFlat(cr, c.ear);
            }
            break;
        case Ears::Round:
        case Ears::BigRound: {
            // BigRound has radius 15 with an inner disc of 9; Round has radius 10 and no inner
            // disc.
            const double r = c.ears == Ears::BigRound ? 15 : 10;
            for (int side : {-1, 1}) {
                circlePath(cr, 50 + side * 25, 32, r);
                paint(cr, c.ears == Ears::BigRound ? c.fur : c.ear, {.outline = 3});
                if (c.ears == Ears::BigRound) {
                    circlePath(cr, 50 + side * 25, 32, r * 0.6);
                    fillFlat(cr, c.ear);
                }
            }
            break;
        }
        case Ears::Pointy:
            for (int side : {-1, 1}) {
                polyPath(cr,
                         {{50 + side * 12.0, 34}, {50 + side * 30.0, 16}, {50 + side * 30.0, 42}});
                paint(cr, c.ear, {.outline = 3});
            }
            break;
        case Ears::Tufts:
            for (int side : {-1, 1}) {
                polyPath(cr,
                         {{50 + side * 14.0, 32}, {50 + side * 27.0, 18}, {50 + side * 28.0, 38}});
                paint(cr, c.ear, {.outline = 3});
            }
            break;
        case Ears::None:
            break;
    }
}

void face(cairo_t* cr, const Critter& c) {
    // Patches go down before the eyes. Each is 8 by 10 in radius around an eye of 6, which leaves
    // a dark rim showing.
    if (c.patches)
        for (int side : {-1, 1}) {
            ellipsePath(cr, 50 + side * 11, 53, 8, 10);
            fillFlat(cr, c.ear);
        }
    switch (c.snout) {
        case Snout::Muzzle:
            eye(cr, 39, 52, 6);
            eye(cr, 61, 52, 6);
            ellipsePath(cr, 50, 68, 12, 9);
            paint(cr, pal::muzzle, {.outline = 2, .light = 0.1, .edge = -0.3});
            ellipsePath(cr, 50, 64, 4.5, 3.2);
            fillFlat(cr, shade(pal::nosePink, -0.2));
            break;
        case Snout::Pig:
            eye(cr, 39, 50, 5.5);
            eye(cr, 61, 50, 5.5);
            ellipsePath(cr, 50, 66, 11, 8);
            paint(cr, shade(c.fur, -0.12), {.outline = 2.5});
            // Nostrils at x 46 and 54 use a darker shade of the fur, so they follow the row's
            // colour.
            for (int side : {-1, 1}) {
                ellipsePath(cr, 50 + side * 4, 66, 2, 3);
                fillFlat(cr, shade(c.fur, -0.5));
            }
            break;
        case Snout::Duck:
            eye(cr, 40, 50, 6);
            eye(cr, 60, 50, 6);
            ellipsePath(cr, 50, 67, 14, 7);
            paint(cr, pal::buttonOrange, {.outline = 2.5});
            break;
        case Snout::Owl:
            // Both discs come before the eyes, which share their centres at x 38 and 62; the beak
            // is last and sits between them.
            for (int side : {-1, 1}) {
                circlePath(cr, 50 + side * 12, 52, 11);
                paint(cr, shade(c.fur, 0.5), {.outline = 2});
            }
            eye(cr, 38, 52, 7);
            eye(cr, 62, 52, 7);
            polyPath(cr, {{45, 62}, {55, 62}, {50, 71}});
            paint(cr, pal::buttonYellow, {.outline = 2});
            break;
        case Snout::Frog:
            // The bumps are centred close to the head's upper edge, so about half of each stands
            // out above it. They belong here rather than in ears because they must cover the head.
            for (int side : {-1, 1}) {
                circlePath(cr, 50 + side * 15, 34, 10);
                paint(cr, c.fur, {.outline = 3});
            }
            eye(cr, 35, 34, 6.5);
            eye(cr, 65, 34, 6.5);
            // Starts a fresh subpath so that no line is drawn from an earlier point to the start
            // of the arc.
            cairo_new_sub_path(cr);
            // With y pointing down, the arc from 45 to 135 degrees passes through the bottom at y
            // 72, which makes a smile.
            cairo_arc(cr, 50, 58, 14, 0.25 * M_PI, 0.75 * M_PI);
            strokeLine(cr, shade(c.fur, -0.5), 3);
            break;
    }
    for (int side : {-1, 1}) {  // rosy cheeks
        circlePath(cr, 50 + side * 20, 64, 4.5);
        fillFlat(cr, withAlpha(pal::nosePink, 0.35));
    }
}

}  // namespace

void drawAppIcon(cairo_t* cr, double x, double y, double size, int which) {
    // The double modulo accepts any index, negative ones included: 13 gives row 2, and -1 becomes
    // (-1 + 11) % 11 = 10, the last row.
    const Critter& c = kCritters[((which % kAppIcons) + kAppIcons) % kAppIcons];
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    // The inset of 2 leaves room for the outer half of the 3-wide outline within the box.
    roundRectPath(cr, 2, 2, 96, 96, 24);
    paint(cr, c.back, {.outline = 3, .light = 0.35, .dark = -0.12, .edge = -0.4});
    gloss(cr, 30, 20, 22, 8, 0.45);
    ears(cr, c);
    circlePath(cr, 50, 56, 28);
    paint(cr, c.fur, {.outline = 3, .light = 0.25, .edge = -0.4});
    face(cr, c);
}

// Wraps the index just as drawAppIcon does, so a name always matches its picture. The pointer
// refers to a string literal and must not be freed.
const char* appIconName(int which) {
    return kCritters[((which % kAppIcons) + kAppIcons) % kAppIcons].name;
}

}  // namespace assetgen
