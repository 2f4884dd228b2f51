// The giraffe: a body on short legs, a long spotted neck and a small head with ossicones;
// its second hair bone carries the mane down the back of the neck.

#include <cmath>
#include <string>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "pictures/animal_draw.h"
#include "pictures/rig.h"

namespace assetgen {
namespace {

const Rgba kFur = pal::giraffeFur, kSpot = pal::giraffeSpot, kHoof = hex(0x7A4A2A);

void spots(cairo_t* cr, double x0, double y0, double w, double h, int seed) {
    for (int i = 0; i < 9; ++i) {
        const double x = x0 + std::fmod((i * 53 + seed * 17) * 1.0, w),
                     y = y0 + std::fmod((i * 37 + seed * 11) * 1.0, h);
        const double r = 11 + (i * 7 + seed) % 9;
        polyPath(cr,
                 {{x - r, y - r * 0.3},
                  {x - r * 0.2, y - r},
                  {x + r, y - r * 0.6},
                  {x + r * 0.8, y + r * 0.7},
                  {x - r * 0.4, y + r}},
                 true);
        fillFlat(cr, kSpot);
    }
}

// Head canvas 220 x 200, head centred at (110, 100), radii 95 x 85.
void headShape(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 110, 15);
    cairo_curve_to(cr, 175, 15, 200, 60, 195, 100);
    cairo_curve_to(cr, 190, 150, 165, 190, 110, 190);
    cairo_curve_to(cr, 55, 190, 30, 150, 25, 100);
    cairo_curve_to(cr, 20, 60, 45, 15, 110, 15);
    cairo_close_path(cr);
}

void drawHead(cairo_t* cr) {
    headShape(cr);
    paint(cr, kFur, {.outline = 5, .light = 0.3, .edge = -0.5});
    Saved s(cr);
    headShape(cr);
    cairo_clip(cr);
    spots(cr, 20, 10, 180, 60, 3);
    // The lighter snout.
    ellipsePath(cr, 110, 160, 75, 45);
    fillFlat(cr, hex(0xFFE9B8));
    drawBlush(cr, 110, 135, 68, 15);
}

void drawMouth(cairo_t* cr) {
    for (int side : {-1, 1}) {
        ellipsePath(cr, 75 + side * 22, 30, 7, 5);
        fillFlat(cr, shade(kSpot, -0.3));
    }
    cairo_move_to(cr, 45, 50);
    cairo_curve_to(cr, 60, 68, 90, 68, 105, 50);
    strokeLine(cr, shade(kSpot, -0.5), 4);
}

void drawHorns(cairo_t* cr) {
    for (int side : {-1, 1}) {
        const double x = 80 + side * 32;
        roundRectPath(cr, x - 9, 25, 18, 70, 9);
        paint(cr, kFur, {.outline = 4, .edge = -0.5});
        circlePath(cr, x, 25, 15);
        paint(cr, kHoof, {.outline = 4});
    }
}

void drawEars(cairo_t* cr) {
    for (int side : {-1, 1}) {
        Saved s(cr);
        cairo_translate(cr, 150 + side * 105, 45);
        cairo_rotate(cr, side * 0.35);
        ellipsePath(cr, 0, 0, 42, 18);
        paint(cr, kFur, {.outline = 4, .edge = -0.5});
        ellipsePath(cr, 0, 0, 28, 9);
        fillFlat(cr, pal::nosePink);
    }
}

void drawNeck(cairo_t* cr) {
    // Canvas 110 x 260, wider at the bottom.
    polyPath(cr, {{30, 0}, {80, 0}, {100, 260}, {10, 260}});
    paint(cr, kFur, {.outline = 5, .light = 0.2, .edge = -0.5});
    Saved s(cr);
    polyPath(cr, {{30, 0}, {80, 0}, {100, 260}, {10, 260}});
    cairo_clip(cr);
    spots(cr, 10, 10, 90, 240, 7);
}

void drawBody(cairo_t* cr) {
    // Canvas 300 x 210: body on four short legs.
    for (int i = 0; i < 4; ++i) {
        const double x = 60 + i * 60;
        roundRectPath(cr, x - 16, 110, 32, 90, 12);
        paint(cr, kFur, {.outline = 4.5, .edge = -0.5});
        roundRectPath(cr, x - 17, 180, 34, 24, 8);
        paint(cr, kHoof, {.outline = 4});
    }
    ellipsePath(cr, 150, 90, 135, 70);
    paint(cr, kFur, {.outline = 5, .light = 0.25, .edge = -0.5});
    Saved s(cr);
    ellipsePath(cr, 150, 90, 135, 70);
    cairo_clip(cr);
    spots(cr, 20, 25, 260, 120, 1);
}

void drawTailPart(cairo_t* cr) {
    drawTail(cr, 20, 150, 90, 40, 12, kFur, kHoof, true);
}

// The neck mane: a row of short tufts down the back of the neck, leaning back and up; the
// messy one (style 1) has longer, wilder tufts.
void neckMane(cairo_t* cr, const HairFrame& f, Rgba colour, int style) {
    const Head& h = f.head;
    const int n = 7;
    const double step = 2 * h.ry / n;
    for (int i = n - 1; i >= 0; --i) {
        const double y = h.cy - h.ry + step * (i + 0.5);
        const double len = h.rx * (style == 1 ? 1.3 + 0.25 * ((i * 5) % 3) : 1.0);
        const double x0 = h.cx + h.rx * 0.35;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0, y + step * 0.75);
        cairo_curve_to(cr, x0 - len * 0.5, y + step * 0.6, x0 - len, y + step * 0.1,
                       x0 - len * 1.05, y - step * (style == 1 ? 0.6 : 0.35));
        cairo_curve_to(cr, x0 - len * 0.6, y - step * 0.45, x0 - len * 0.2, y - step * 0.55, x0,
                       y - step * 0.7);
        cairo_close_path(cr);
        paint(cr, shade(colour, (i % 2) ? -0.06 : 0), {.outline = 3.5, .light = 0.3, .edge = -0.5});
    }
}

}  // namespace

void drawGiraffeNeckMane(cairo_t* cr, const HairFrame& f, Rgba colour) {
    neckMane(cr, f, colour, 0);
}

Rig makeGiraffeRig(RigUse use) {
    const std::string dir = "Armatures/giraffe/";
    const bool salon = use == RigUse::Salon;
    Rig r;
    const std::string body = "MainBone/BodyBone", face = body + "/faceBone";
    const std::string h1 = face + "/hairBone1", h2 = h1 + "/hairBone2";
    r.bones = {{"MainBone", 0, 0, 0},         {body, 0, 170, 1}, {face, 0, 240, 1},
               {face + "/lenBone", 0, 78, 3}, {h1, 0, 60, 5},    {h2, -40, -175, -1}};
    r.body = body;
    r.head = face;
    r.hair = h1;
    r.hairBack = h2;
    r.eyePath = face + "/lenBone/len";
    r.eyeWhiteRadius = 21;
    r.pupilRadius = 10;
    r.tail = "tail";
    r.ears = "ears";

    auto job = [&](const std::string& file, int w, int h, DrawFn fn) {
        r.pictures.push_back({dir + file, w, h, std::move(fn)});
        return dir + file;
    };
    auto part = [&](const std::string& bone, const std::string& name, const std::string& pic,
                    double x, double y, int z) -> Part& {
        r.parts.push_back({bone, name, pic, x, y, z});
        return r.parts.back();
    };
    auto& tail = part("MainBone", "tail", job("tail.png", 130, 180, drawTailPart), 125, 110, -3);
    tail.ax = 20.0 / 130;
    tail.ay = 1 - 150.0 / 180;
    part("MainBone", "body", job("body.png", 300, 210, drawBody), 0, 105, -2);
    part(body, "neck", job("neck.png", 110, 260, drawNeck), 0, 115, -1);
    part(face, "horns", job("horns.png", 160, 100, drawHorns), 0, 160, -2);
    part(face, "ears", job("ears.png", 300, 90, drawEars), 0, 115, -1);
    part(face, "head", job("head.png", 220, 200, drawHead), 0, 60, 0);
    part(face, "eyes",
         job("eyes.png", 130, 64,
             [wr = r.eyeWhiteRadius](cairo_t* cr) { drawEyeWhites(cr, 65, 32, 36, wr, wr + 3); }),
         0, 78, 1);
    part(face + "/lenBone", "len",
         job("len.png", 110, 36,
             [pr = r.pupilRadius](cairo_t* cr) { drawPupils(cr, 55, 18, 36, pr); }),
         0, 0, 0);
    part(face, "mouth", job("mouth.png", 150, 80, drawMouth), 0, 22, 2);

    const HairFrame f = frontHairFrame(Animal::Giraffe), b = backHairFrame(Animal::Giraffe);
    const Head h = f.head, bh = b.head;
    const Rgba fur = naturalHair(Animal::Giraffe);
    auto frontJob = [&](const std::string& file, DrawFn fn) {
        r.pictures.push_back({file, f.w, f.h, std::move(fn)});
        return file;
    };
    auto backJob = [&](const std::string& file, DrawFn fn) {
        r.pictures.push_back({file, b.w, b.h, std::move(fn)});
        return file;
    };
    auto layer = [&](const std::string& bone, const std::string& name, const std::string& pic,
                     int opacity, bool visible, int z) {
        auto& p = part(bone, name, pic, 0, 0, z);
        p.opacity = opacity;
        p.visible = visible;
        const HairFrame& fr = bone == h2 ? b : f;
        p.ax = fr.ax();
        p.ay = fr.ay();
    };
    const int rough = salon ? 255 : 0;
    // The neck mane itself, always there under its layers.
    layer(h2, "mane", backJob(dir + "mane.png", [b, fur](cairo_t* cr) { neckMane(cr, b, fur, 0); }),
          255, true, 0);
    layer(h2, "roughHair",
          backJob(dir + "backRough.png",
                  [b, fur](cairo_t* cr) { neckMane(cr, b, shade(fur, -0.1), 1); }),
          rough, true, 1);
    layer(h2, "CurlHair",
          backJob(dir + "backCurls.png",
                  [bh, fur](cairo_t* cr) {
                      for (int i = 0; i < 5; ++i) {
                          const Head c{bh.cx - 8, bh.cy - bh.ry * 0.8 + i * bh.ry * 0.4,
                                       bh.rx * 1.2, bh.rx * 1.2};
                          const double r = c.rx * 0.9;
                          circlePath(cr, c.cx, c.cy, r);
                          paint(cr, fur, {.outline = 3.5, .light = 0.3, .edge = -0.5});
                          roundRectPath(cr, c.cx - r * 0.5, c.cy - r * 1.1, r, r * 0.45, r * 0.2);
                          paint(cr, pal::buttonPink, {.outline = 2.5});
                      }
                  }),
          0, true, 2);
    layer(h2, "hairBackColour", std::string(backColourFolder(Animal::Giraffe)) + "1.png", 0, true,
          3);

    layer(h1, "hairup", salon ? "GiraffHair/0.png" : "GiraffHair/1.png", 255, true, 1);
    frontJob("GiraffHair/0.png", [h, fur](cairo_t* cr) { drawLongHair(cr, h, fur); });
    frontJob("GiraffHair/1.png", [h, fur](cairo_t* cr) { drawShortHair(cr, h, fur); });
    layer(h1, "roughHair0",
          frontJob(dir + "rough1.png", [h, fur](cairo_t* cr) { drawRoughHair(cr, h, fur, 0); }),
          rough, true, 3);
    layer(h1, "roughHair1",
          frontJob(dir + "rough2.png", [h, fur](cairo_t* cr) { drawRoughHair(cr, h, fur, 1); }),
          rough, true, 2);
    layer(h1, "soupBubble", frontJob(dir + "foam.png", [h](cairo_t* cr) { drawFoam(cr, h); }), 0,
          true, 6);
    layer(h1, "waterDrop", frontJob(dir + "water.png", [h](cairo_t* cr) { drawWater(cr, h); }), 0,
          true, 7);
    const std::string firstStyle = std::string(styleFolder(Animal::Giraffe)) + "1/1.png";
    layer(h1, "HairStyle1", firstStyle, 255, false, 8);
    layer(h1, "HairStyleColour", firstStyle, 0, true, 9);
    return r;
}

}  // namespace assetgen
