// The cat, the lion and the tiger: one sitting feline body plan with each animal's own head,
// ears, markings, tail and hair layers.

#include <cmath>
#include <string>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "pictures/animal_draw.h"
#include "pictures/rig.h"

namespace assetgen {
namespace {

struct Look {
    Rgba fur, mark, belly, paw, nose, tailTip;
    bool stripes;
};

Look lookOf(Animal a) {
    switch (a) {
        case Animal::Cat:
            return {pal::catFur,   pal::catStripe, pal::muzzle, pal::muzzle,
                    pal::nosePink, pal::catStripe, true};
        case Animal::Tiger:
            return {pal::tigerFur, pal::tigerStripe, pal::white, pal::tigerFur,
                    hex(0xE0607E), pal::tigerStripe, true};
        default:
            return {pal::lionFur,  pal::lionMane, pal::muzzle, pal::lionFur,
                    hex(0xC9695A), hex(0x8A4B1F), false};
    }
}

// Head canvas 270 x 240, head centred at (135, 120), radii 120 x 105.
constexpr double kHx = 135, kHy = 120, kHrx = 120, kHry = 105;

void headShape(cairo_t* cr, Animal a) {
    if (a == Animal::Cat) {
        // Cheek tufts stick out at the sides.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, kHx, kHy - kHry);
        cairo_curve_to(cr, kHx + kHrx * 0.8, kHy - kHry, kHx + kHrx, kHy - kHry * 0.4, kHx + kHrx,
                       kHy + kHry * 0.1);
        cairo_line_to(cr, kHx + kHrx * 1.08, kHy + kHry * 0.35);
        cairo_line_to(cr, kHx + kHrx * 0.9, kHy + kHry * 0.45);
        cairo_line_to(cr, kHx + kHrx * 1.0, kHy + kHry * 0.62);
        cairo_curve_to(cr, kHx + kHrx * 0.6, kHy + kHry * 1.02, kHx - kHrx * 0.6, kHy + kHry * 1.02,
                       kHx - kHrx * 1.0, kHy + kHry * 0.62);
        cairo_line_to(cr, kHx - kHrx * 0.9, kHy + kHry * 0.45);
        cairo_line_to(cr, kHx - kHrx * 1.08, kHy + kHry * 0.35);
        cairo_line_to(cr, kHx - kHrx, kHy + kHry * 0.1);
        cairo_curve_to(cr, kHx - kHrx, kHy - kHry * 0.4, kHx - kHrx * 0.8, kHy - kHry, kHx,
                       kHy - kHry);
        cairo_close_path(cr);
    } else if (a == Animal::Tiger) {
        blobPath(cr, kHx, kHy + 4, kHrx * 1.02, kHry * 0.98, 16, 0.04, 0.3);
    } else {
        ellipsePath(cr, kHx, kHy, kHrx * 0.95, kHry);
    }
}

void drawHead(cairo_t* cr, Animal a) {
    const Look l = lookOf(a);
    headShape(cr, a);
    paint(cr, l.fur, {.outline = 5, .light = 0.3, .edge = -0.5});
    // Markings, clipped to the head.
    Saved s(cr);
    headShape(cr, a);
    cairo_clip(cr);
    if (a == Animal::Tiger) {
        // White cheeks and brows, black stripes.
        for (int side : {-1, 1}) {
            ellipsePath(cr, kHx + side * 62, kHy + 55, 62, 48);
            fillFlat(cr, pal::white);
            ellipsePath(cr, kHx + side * 40, kHy - 40, 22, 11);
            fillFlat(cr, withAlpha(pal::white, 0.9));
            for (int i = 0; i < 3; ++i) {
                const double y = kHy + 5 + i * 24;
                polyPath(cr, {{kHx + side * 125, y - 9},
                              {kHx + side * 78, y + 1},
                              {kHx + side * 125, y + 9}});
                fillFlat(cr, l.mark);
            }
        }
        for (int i = -1; i <= 1; ++i) {
            polyPath(cr, {{kHx + i * 26 - 10, kHy - 110},
                          {kHx + i * 26 + 10, kHy - 110},
                          {kHx + i * 20, kHy - 60 + std::abs(i) * 15}});
            fillFlat(cr, l.mark);
        }
    } else if (a == Animal::Cat) {
        for (int i = -1; i <= 1; ++i) {
            roundRectPath(cr, kHx + i * 24 - 7, kHy - 112, 14, 42 - std::abs(i) * 12, 7);
            fillFlat(cr, l.mark);
        }
        for (int side : {-1, 1}) {
            ellipsePath(cr, kHx + side * 55, kHy + 60, 55, 38);
            fillFlat(cr, withAlpha(pal::muzzle, 0.9));
        }
    } else {
        for (int side : {-1, 1}) {
            ellipsePath(cr, kHx + side * 50, kHy + 58, 55, 40);
            fillFlat(cr, withAlpha(pal::muzzle, 0.85));
        }
    }
    drawBlush(cr, kHx, kHy + 40, 78, 18);
}

void drawEars(cairo_t* cr, Animal a, int w, int h) {
    const Look l = lookOf(a);
    const double cx = w / 2.0, base = h - 10;
    for (int side : {-1, 1}) {
        if (a == Animal::Cat) {
            const double x = cx + side * 92;
            cairo_move_to(cr, x - side * 50, base);
            cairo_curve_to(cr, x - side * 30, base - 60, x + side * 10, base - 110, x + side * 28,
                           base - 118);
            cairo_curve_to(cr, x + side * 40, base - 90, x + side * 52, base - 40, x + side * 50,
                           base - 5);
            cairo_close_path(cr);
            paint(cr, l.fur, {.outline = 5, .edge = -0.5});
            cairo_move_to(cr, x - side * 28, base - 8);
            cairo_curve_to(cr, x - side * 12, base - 50, x + side * 12, base - 85, x + side * 24,
                           base - 92);
            cairo_curve_to(cr, x + side * 32, base - 70, x + side * 36, base - 35, x + side * 34,
                           base - 12);
            cairo_close_path(cr);
            fillFlat(cr, pal::nosePink);
        } else {
            const double x = cx + side * (a == Animal::Tiger ? 88 : 84),
                         r = a == Animal::Tiger ? 38 : 32;
            circlePath(cr, x, base - r, r);
            paint(cr, l.fur, {.outline = 5, .edge = -0.5});
            if (a == Animal::Tiger) {
                // A tiger's ear: a dark rim round a white inside.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, base - r, r - 3, M_PI * 1.05, M_PI * 1.95);
                strokeLine(cr, l.mark, 8);
            }
            circlePath(cr, x, base - r + 4, r * 0.55);
            fillFlat(cr, a == Animal::Tiger ? pal::white : shade(l.fur, -0.25));
        }
    }
}

void drawBody(cairo_t* cr, Animal a, int w, int h) {
    (void)h;
    const Look l = lookOf(a);
    const double cx = w / 2.0;
    auto shape = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, 12);
        cairo_curve_to(cr, cx + 70, 12, cx + 112, 120, cx + 108, 180);
        cairo_curve_to(cr, cx + 104, 232, cx - 104, 232, cx - 108, 180);
        cairo_curve_to(cr, cx - 112, 120, cx - 70, 12, cx, 12);
        cairo_close_path(cr);
    };
    shape();
    paint(cr, l.fur, {.outline = 5, .light = 0.25, .edge = -0.5});
    Saved s(cr);
    shape();
    cairo_clip(cr);
    ellipsePath(cr, cx, 150, 58, 80);
    fillFlat(cr, l.belly);
    if (l.stripes) {
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                const double y = 70 + i * 45;
                polyPath(cr, {{cx + side * 120, y - 12},
                              {cx + side * 70, y + 2},
                              {cx + side * 120, y + 12}});
                fillFlat(cr, l.mark);
            }
    }
}

void drawPaws(cairo_t* cr, Animal a, int w, int h) {
    const Look l = lookOf(a);
    for (int side : {-1, 1}) {
        const double x = w / 2.0 + side * 45;
        ellipsePath(cr, x, h / 2.0, 40, 24);
        paint(cr, l.paw, {.outline = 4.5, .edge = -0.45});
        for (int k = -1; k <= 1; k += 2) {
            cairo_move_to(cr, x + k * 12, h / 2.0 + 4);
            cairo_line_to(cr, x + k * 12, h / 2.0 + 18);
        }
        strokeLine(cr, shade(l.paw, -0.45), 3);
    }
}

void drawTailPart(cairo_t* cr, Animal a) {
    const Look l = lookOf(a);
    drawTail(cr, 22, 190, 120, 30, a == Animal::Lion ? 16 : 24, l.fur, l.tailTip,
             a == Animal::Lion);
    if (a != Animal::Lion) {
        // Rings across the tail.
        for (int i = 0; i < 3; ++i) {
            const double t = 0.3 + i * 0.2;
            const double x = 22 + (120 - 22) * t * 1.1, y = 190 - 160 * t;
            circlePath(cr, x, y, 10);
            fillFlat(cr, withAlpha(l.mark, 0.9));
        }
    }
}

}  // namespace

void drawLionMane(cairo_t* cr, const HairFrame& f, Rgba colour) {
    const Head& h = f.head;
    blobPath(cr, h.cx, h.cy, h.rx, h.ry, 18, 0.16, 0.1);
    paint(cr, colour, {.outline = 5, .light = 0.25, .edge = -0.5});
    blobPath(cr, h.cx, h.cy, h.rx * 0.78, h.ry * 0.78, 14, 0.14, 0.3);
    fillFlat(cr, withAlpha(shade(colour, -0.15), 0.6));
}

namespace {

struct Names {
    std::string upper;  // body bone under MainBone, or "" (lion)
    std::string hairBone;
    std::string foam, water, roughA, roughB, roughC, cut, curlA, curlB;
    std::string cutLong, cutShort;  // pictures
};

Names namesOf(Animal a) {
    if (a == Animal::Cat)
        return {"BodyupperBone", "HairBone",   "SoapBubble",    "waterdrop",
                "roughHair1",    "roughHair2", "roughHair3",    "CutHair",
                "curlHair0",     "curlHair1",  "CatHair/1.png", "CatHair/2.png"};
    if (a == Animal::Tiger)
        return {"BodyBone",   "HairBone",   "shampooBubble",   "waterDrop",
                "roughhair1", "roughhair2", "roughhair3",      "hiar",
                "curalHair",  "",           "TigerHair/1.png", "TigerHair/2.png"};
    return {"", "",          "soapBubble", "waterDrop", "roughhair",      "",
            "", "UpperHair", "",           "",          "lionHair/0.png", "lionHair/1.png"};
}

}  // namespace

Rig makeFelineRig(Animal a, RigUse use) {
    const Look look = lookOf(a);
    const Names n = namesOf(a);
    const std::string dir = std::string("Armatures/") + animalKey(a) + "/";
    const bool salon = use == RigUse::Salon;
    Rig r;

    // Bones.
    r.bones.push_back({"MainBone", 0, 0, 0});
    std::string face = "MainBone/faceBone";
    if (!n.upper.empty()) {
        r.bones.push_back({"MainBone/" + n.upper, 0, 150, 1});
        face = "MainBone/" + n.upper + "/faceBone";
        r.bones.push_back({face, 0, 60, 1});
        r.body = "MainBone/" + n.upper;
    } else {
        r.bones.push_back({face, 0, 210, 1});
        r.body = "MainBone";
    }
    r.head = face;
    r.bones.push_back({face + "/lenBone", 0, 105, 3});
    r.eyePath = face + "/lenBone/len";
    r.eyeWhiteRadius = 24;
    r.pupilRadius = 12;
    // The cat's cut layer is moved to (32.56, -86.75) by the scissors, so all its hair layers
    // sit there and the bone is placed for the layers to land on the head's centre.
    double hx = 0, hy = 0;
    std::string hair = face;
    if (!n.hairBone.empty()) {
        hair = face + "/" + n.hairBone;
        if (a == Animal::Cat) {
            hx = 32.56;
            hy = -86.75;
            r.bones.push_back({hair, -hx, 95 - hy, 5});
        } else {
            r.bones.push_back({hair, 0, 95, 5});
        }
    } else {
        hy = 95;  // the lion's layers hang on the face bone itself
    }
    r.hair = hair;
    std::string back;
    if (a == Animal::Lion) {
        back = face + "/HairBackBone";
        r.bones.push_back({back, 0, 95, -2});
        r.hairBack = back;
    }
    r.tail = "tail";
    r.ears = "ears";

    // Body parts.
    auto job = [&](const std::string& file, int w, int h, DrawFn fn) {
        r.pictures.push_back({dir + file, w, h, std::move(fn)});
        return dir + file;
    };
    auto part = [&](const std::string& bone, const std::string& name, const std::string& pic,
                    double x, double y, int z) -> Part& {
        r.parts.push_back({bone, name, pic, x, y, z});
        return r.parts.back();
    };
    auto& tail =
        part("MainBone", "tail",
             job("tail.png", 150, 220, [a](cairo_t* cr) { drawTailPart(cr, a); }), 92, 56, -3);
    tail.ax = 22.0 / 150;
    tail.ay = 1 - 190.0 / 220;
    part("MainBone", "body",
         job("body.png", 240, 240, [a](cairo_t* cr) { drawBody(cr, a, 240, 240); }), 0, 120, -2);
    part("MainBone", "paws",
         job("paws.png", 200, 60, [a](cairo_t* cr) { drawPaws(cr, a, 200, 60); }), 0, 26, 3);
    part(face, "ears", job("ears.png", 300, 130, [a](cairo_t* cr) { drawEars(cr, a, 300, 130); }),
         0, 165, -1);
    part(face, "head", job("head.png", 270, 240, [a](cairo_t* cr) { drawHead(cr, a); }), 0, 95, 0);
    part(face, "eyes",
         job("eyes.png", 140, 70,
             [wr = r.eyeWhiteRadius](cairo_t* cr) { drawEyeWhites(cr, 70, 35, 40, wr, wr + 3); }),
         0, 105, 1);
    part(face + "/lenBone", "len",
         job("len.png", 120, 40,
             [pr = r.pupilRadius](cairo_t* cr) { drawPupils(cr, 60, 20, 40, pr); }),
         0, 0, 0);
    part(face, "mouth",
         job("mouth.png", 180, 100,
             [look](cairo_t* cr) { drawMuzzle(cr, 90, 45, 80, pal::muzzle, look.nose, true); }),
         0, 55, 2);

    // Hair layers (front), all in one frame centred on the head.
    const HairFrame f = frontHairFrame(a);
    const Rgba fur = naturalHair(a);
    auto layer = [&](const std::string& name, const std::string& pic, int opacity, bool visible,
                     int z) {
        auto& p = part(hair, name, pic, hx, hy, z);
        p.opacity = opacity;
        p.visible = visible;
        p.ax = f.ax();
        p.ay = f.ay();
    };
    auto frontJob = [&](const std::string& file, DrawFn fn) {
        r.pictures.push_back({file, f.w, f.h, std::move(fn)});
        return file;
    };
    const Head h = f.head;
    if (a == Animal::Lion) {
        // The mane behind the head is the lion's own and always there.
        const HairFrame b = backHairFrame(a);
        auto backJob = [&](const std::string& file, DrawFn fn) {
            r.pictures.push_back({dir + file, b.w, b.h, std::move(fn)});
            return dir + file;
        };
        const Head bh = b.head;
        part(back, "mane",
             backJob("mane.png", [b](cairo_t* cr) { drawLionMane(cr, b, pal::lionMane); }), 0, 0,
             0);
        auto backLayer = [&](const std::string& name, const std::string& pic, int opacity, int z) {
            auto& p = part(back, name, pic, 0, 0, z);
            p.opacity = opacity;
            p.ax = b.ax();
            p.ay = b.ay();
        };
        backLayer("roughHair1",
                  backJob("backRough.png",
                          [bh, fur](cairo_t* cr) {
                              for (int v = 0; v < 2; ++v) {
                                  Head m = bh;
                                  m.rx *= 1.0 - v * 0.08;
                                  m.ry *= 1.0 - v * 0.08;
                                  drawRoughHair(cr, m, shade(fur, -0.05 * v), v);
                                  Head under{m.cx, m.cy + 1, m.rx, m.ry};
                                  (void)under;
                              }
                              // Tufts round the lower half too: the whole mane is a mess.
                              Saved s(cr);
                              cairo_translate(cr, bh.cx, bh.cy);
                              cairo_scale(cr, 1, -1);
                              cairo_translate(cr, -bh.cx, -bh.cy);
                              drawRoughHair(cr, bh, fur, 1);
                          }),
                  salon ? 255 : 0, 1);
        backLayer("Bubble",
                  backJob("backFoam.png",
                          [bh](cairo_t* cr) {
                              drawFoam(cr, bh, 1.0);
                              Saved s(cr);
                              cairo_translate(cr, bh.cx, bh.cy);
                              cairo_scale(cr, 1, -0.8);
                              cairo_translate(cr, -bh.cx, -bh.cy);
                              drawFoam(cr, bh, 1.0);
                          }),
                  0, 2);
        backLayer("waterDrop",
                  backJob("backWater.png",
                          [bh](cairo_t* cr) {
                              drawWater(cr, bh, 1.0);
                              Saved s(cr);
                              cairo_translate(cr, bh.cx, bh.cy);
                              cairo_scale(cr, 1, -0.9);
                              cairo_translate(cr, -bh.cx, -bh.cy);
                              drawWater(cr, bh, 1.0);
                          }),
                  0, 3);
        backLayer("CuralHair",
                  backJob("backCurls.png",
                          [bh, fur](cairo_t* cr) {
                              drawCurls(cr, bh, fur, 0);
                              Saved s(cr);
                              cairo_translate(cr, bh.cx, bh.cy);
                              cairo_scale(cr, 1, -0.9);
                              cairo_translate(cr, -bh.cx, -bh.cy);
                              drawCurls(cr, bh, fur, 1);
                          }),
                  0, 4);
        backLayer("backstrightHair", std::string(backColourFolder(a)) + "1.png", 0, 5);
    }
    layer(n.foam, frontJob(dir + "foam.png", [h](cairo_t* cr) { drawFoam(cr, h); }), 0, true, 6);
    layer(n.water, frontJob(dir + "water.png", [h](cairo_t* cr) { drawWater(cr, h); }), 0, true, 7);
    layer(n.cut, salon ? n.cutLong : n.cutShort, 255, true, 1);
    frontJob(n.cutLong, [h, fur](cairo_t* cr) { drawLongHair(cr, h, fur); });
    frontJob(n.cutShort, [h, fur](cairo_t* cr) { drawShortHair(cr, h, fur); });
    const int roughOpacity = salon ? 255 : 0;
    layer(n.roughA,
          frontJob(dir + "rough1.png", [h, fur](cairo_t* cr) { drawRoughHair(cr, h, fur, 0); }),
          roughOpacity, true, 4);
    if (!n.roughB.empty())
        layer(n.roughB,
              frontJob(dir + "rough2.png", [h, fur](cairo_t* cr) { drawRoughHair(cr, h, fur, 1); }),
              roughOpacity, true, 3);
    if (!n.roughC.empty())
        layer(n.roughC,
              frontJob(dir + "rough3.png", [h, fur](cairo_t* cr) { drawRoughHair(cr, h, fur, 2); }),
              roughOpacity, true, 2);
    if (!n.curlA.empty())
        layer(n.curlA,
              frontJob(dir + "curl1.png", [h, fur](cairo_t* cr) { drawCurls(cr, h, fur, 0); }), 0,
              true, 5);
    if (!n.curlB.empty())
        layer(n.curlB,
              frontJob(dir + "curl2.png", [h, fur](cairo_t* cr) { drawCurls(cr, h, fur, 1); }), 0,
              true, 5);
    if (a == Animal::Lion) {
        // The lion's rough B and curl A live on the back bone (table of the salon); the front
        // keeps rough A only.
    }
    const std::string firstStyle = std::string(styleFolder(a)) + "1/1.png";
    layer("HairStyle1", firstStyle, 255, false, 8);
    layer("HairStyleColour", firstStyle, 0, true, 9);
    return r;
}

}  // namespace assetgen
