// Full-screen backgrounds (960 x 640): the main menu, the selection screens, the loading
// screen and the salon room, one tint per animal.

#include <cmath>
#include <string>
#include <utility>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/pictures.h"

namespace assetgen {
namespace {
constexpr int W = 960, H = 640;

// The gradient runs over the same y0 to y1 as the rectangle, so the band starts and ends exactly
// on the given colours.
void vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this releases the one from creation.
    cairo_pattern_destroy(g);
}

void stripedWall(cairo_t* cr, Rgba wall, double floorY) {
    vertical(cr, 0, floorY, shade(wall, 0.3), wall);
    // Stripes 36 wide start every 80 pixels, twelve in all, the last from 880 to 916. The skirting
    // board is painted afterwards and covers their lower ends.
    for (int x = 0; x < W; x += 80) {
        cairo_rectangle(cr, x, 0, 36, floorY);
        fillFlat(cr, withAlpha(shade(wall, -0.08), 0.45));
    }
    // Skirting board.
    cairo_rectangle(cr, 0, floorY - 18, W, 18);
    paint(cr, pal::cream, {.outline = 3, .edge = -0.3});
}

void tiledFloor(cairo_t* cr, double floorY, Rgba a, Rgba b) {
    vertical(cr, floorY, H, a, shade(a, -0.08));
    // Checker tiles in perspective, lines spreading from a point above the middle.
    for (int i = -12; i <= 12; ++i) {
        // Lines are 40 apart at the wall and 130 apart at the bottom. Twelve on each side reach 12
        // * 40 = 480, the full half width, so the corners of the floor are covered too.
        cairo_move_to(cr, W / 2 + i * 40, floorY);
        cairo_line_to(cr, W / 2 + i * 130, H);
    }
    for (int j = 1; j < 5; ++j) {
        // Squaring j widens the rows towards the viewer. With the floor at 455 they fall about 7,
        // 30, 67 and 118 below it; j = 5 would be the bottom edge itself.
        const double y = floorY + (H - floorY) * (j * j) / 25.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    // All lines are stroked as one path, so the translucent colour doesn't darken where they
    // cross.
    strokeLine(cr, withAlpha(b, 0.8), 3);
}

void bunting(cairo_t* cr, double y) {
    // The string starts and ends 10 pixels outside the picture, so its ends stay out of sight.
    cairo_move_to(cr, -10, y);
    cairo_curve_to(cr, 300, y + 50, 660, y + 50, W + 10, y);
    strokeLine(cr, shade(pal::cream, -0.3), 3);
    const Rgba flags[] = {pal::buttonPink, pal::buttonYellow, pal::buttonBlue, pal::buttonGreen,
                          pal::buttonPurple};
    for (int i = 0; i < 16; ++i) {
        const double x = 30 + i * 60, t = x / W;
        // A parabola that follows the string: the curve's control points hang 50 down, which makes
        // it sag 37.5 in the middle, and this peaks at 37. Change one and the other must change
        // too, or the flags leave the string.
        const double yy = y + 4 * t * (1 - t) * 37;
        polyPath(cr, {{x - 20, yy}, {x + 20, yy}, {x, yy + 38}});
        paint(cr, flags[i % 5], {.outline = 3});
    }
}

void mirror(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipsePath(cr, cx, cy, rx + 18, ry + 18);
    // The shadow comes before the frame so the frame covers it, and it relies on the same ellipse
    // path still being current for paint.
    dropShadow(cr, 0, 6, 6);
    paint(cr, hex(0xF6C667), {.outline = 5, .light = 0.4});
    // The smaller ellipse goes over the first, leaving a frame 18 wide.
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.80, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, cx - rx * 0.5, cy - ry * 0.2);
    cairo_line_to(cr, cx - rx * 0.1, cy - ry * 0.6);
    cairo_move_to(cr, cx - rx * 0.4, cy + ry * 0.1);
    cairo_line_to(cr, cx + rx * 0.15, cy - ry * 0.45);
    strokeLine(cr, withAlpha(pal::white, 0.7), 8);
    for (int i = 0; i < 10; ++i) {
        // Ten bulbs in nine steps from pi to 2 pi. With y pointing down that is the upper half of
        // the frame, from its left end to its right end.
        const double a = M_PI + i * M_PI / 9;
        circlePath(cr, cx + (rx + 18) * std::cos(a), cy + (ry + 18) * std::sin(a), 9);
        paint(cr, hex(0xFFF4B0), {.outline = 2.5});
    }
}

void shelf(cairo_t* cr, double x, double y, double w) {
    roundRectPath(cr, x, y, w, 16, 5);
    paint(cr, hex(0xC98D5A), {.outline = 3.5});
    const Rgba bottles[] = {pal::buttonPink, pal::buttonBlue, pal::buttonGreen, pal::buttonPurple,
                            pal::buttonYellow};
    for (int i = 0; i < 5; ++i) {
        // For w = 180 the step is 32, leaving 6 between bottles 26 wide, and the last ends at x +
        // 172, still on the shelf. The remainder varies the heights: 40, 53, 42, 55, 44.
        const double bx = x + 18 + i * (w - 36) / 4.5, bh = 40 + (i * 13) % 24;
        roundRectPath(cr, bx, y - bh, 26, bh, 8);
        paint(cr, bottles[i], {.outline = 3});
        roundRectPath(cr, bx + 7, y - bh - 10, 12, 12, 3);
        paint(cr, pal::cream, {.outline = 2.5});
    }
}

void plant(cairo_t* cr, double x, double floorY) {
    for (int i = -2; i <= 2; ++i) {
        Saved s(cr);
        // The leaves fan out from a point 10 below the pot's rim, and the pot is drawn after them
        // to hide where they meet.
        cairo_translate(cr, x, floorY - 60);
        cairo_rotate(cr, i * 0.35);
        ellipsePath(cr, 0, -45, 16, 48);
        paint(cr, hex(0x6CCB7E), {.outline = 3.5});
    }
    polyPath(cr,
             {{x - 36, floorY - 70}, {x + 36, floorY - 70}, {x + 26, floorY}, {x - 26, floorY}});
    paint(cr, pal::buttonOrange, {.outline = 4});
}

// Paints from back to front: wall, floor, bunting, furniture, rug. The wall colour is the only
// tint that varies, and the rug takes a darker shade of it, so each room stays in one key.
void salonRoom(Output& out, const std::string& path, Rgba wall) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    const double floorY = 455;
    stripedWall(cr, wall, floorY);
    tiledFloor(cr, floorY, pal::floorMint, pal::floorMintDark);
    bunting(cr, 16);
    mirror(cr, 480, 235, 190, 150);
    shelf(cr, 40, 200, 180);
    shelf(cr, 740, 200, 180);
    plant(cr, 75, floorY + 20);
    plant(cr, 885, floorY + 20);
    // The rug the animal sits on.
    ellipsePath(cr, 480, 560, 300, 60);
    paint(cr, shade(wall, -0.15), {.outline = 4, .light = 0.3});
    ellipsePath(cr, 480, 560, 260, 44);
    strokeLine(cr, withAlpha(pal::white, 0.6), 4);
    c.save(out, path);
}

void menuBackground(Output& out) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    const double floorY = 470;
    stripedWall(cr, pal::wallPink, floorY);
    tiledFloor(cr, floorY, pal::floorMint, pal::floorMintDark);
    // A big arched window with sky and clouds.
    roundRectPath(cr, 250, 60, 460, 360, 180);
    paint(cr, pal::cream, {.outline = 5});
    roundRectPath(cr, 272, 82, 416, 316, 160);
    cairo_save(cr);
    // Preserving the path lets the same shape be filled with sky, while the clip keeps the clouds
    // inside the glass.
    cairo_clip_preserve(cr);
    paint(cr, pal::skyBlue, {.outline = 0, .light = 0.4});
    for (auto [x, y] : {std::pair{350.0, 170.0}, {560.0, 230.0}, {460.0, 320.0}}) {
        blobPath(cr, x, y, 60, 26, 7, 0.25);
        fillFlat(cr, withAlpha(pal::white, 0.9));
    }
    cairo_restore(cr);
    // cairo_restore lifts the clip but doesn't reset the path, so any leftover must be dropped
    // before the bars are added.
    cairo_new_path(cr);
    cairo_move_to(cr, 480, 82);
    cairo_line_to(cr, 480, 398);
    cairo_move_to(cr, 272, 250);
    cairo_line_to(cr, 688, 250);
    strokeLine(cr, pal::cream, 10);
    bunting(cr, 12);
    plant(cr, 120, floorY + 10);
    plant(cr, 840, floorY + 10);
    c.save(out, "misc/menuBg.png");
}

void selectionBackground(Output& out) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    vertical(cr, 0, H, hex(0xD9ECFF), hex(0xF3DDFF));
    // Spotlights on a stage.
    for (int i = 0; i < 4; ++i) {
        const double x = 120 + i * 240;
        // Each beam widens from 40 to 220 and ends at y 520. The stage, painted later from y 500,
        // hides those ends.
        polyPath(cr, {{x - 20, 0}, {x + 20, 0}, {x + 110, 520}, {x - 110, 520}});
        fillFlat(cr, withAlpha(pal::white, 0.35));
    }
    bunting(cr, 10);
    cairo_rectangle(cr, 0, 500, W, 140);
    paint(cr, hex(0xC9A0DC), {.outline = 0, .light = 0.2, .dark = -0.15});
    cairo_rectangle(cr, 0, 494, W, 12);
    paint(cr, hex(0xFFE08A), {.outline = 3});
    c.save(out, "misc/selectionBg.png");
}

void loadingBackground(Output& out) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    vertical(cr, 0, H, hex(0xFFE3EE), hex(0xFFF3D9));
    for (int i = 0; i < 14; ++i) {
        // Fixed steps wrapped to the canvas scatter the hearts identically on every run: i = 5
        // gives x = 1115 - 960 = 155 and y = 715 - 640 = 75.
        const double x = std::fmod(i * 211.0 + 60, W), y = std::fmod(i * 137.0 + 30, H);
        Saved s(cr);
        heartPath(cr, x, y, 30 + (i % 3) * 14);
        fillFlat(cr, withAlpha(pal::buttonPink, 0.18));
    }
    c.save(out, "misc/loadingBg.png");
}

}  // namespace

void makeBackgrounds(Output& out) {
    menuBackground(out);
    selectionBackground(out);
    loadingBackground(out);
    salonRoom(out, "misc/salonRoomCat.png", pal::wallPink);
    salonRoom(out, "misc/salonRoomGiraff.png", hex(0xFFEBB8));
    salonRoom(out, "misc/salonRoomLion.png", hex(0xD7EEFF));
    salonRoom(out, "misc/salonRoomTiger.png", hex(0xE6DAFF));
}

}  // namespace assetgen
