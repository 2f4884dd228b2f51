// Particle files: the finger trail, the finish burst, the spare burst, the stars over the
// animal, the popup's hearts and star. Small counts: they are accents, not fireworks.

#include <functional>
#include <stdexcept>
#include <string>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "scenekit/scenekit.h"
#include "scenes/scenes.h"

namespace assetgen {
namespace {

using scenekit::Blend;
using scenekit::ParticleBuilder;

// Makes a square canvas, lets fn draw on it and saves the result under path. The side reaches fn
// as a double, so a fraction such as s / 4.5 isn't cut to a whole number.
void picture(Output& out, const std::string& path, int s,
             const std::function<void(cairo_t*, double)>& fn) {
    Canvas c(s, s);
    fn(c.cr(), s);
    c.save(out, path);
}

// Turns a filled builder into its XML and hands it to out. Everything must be set on the builder
// before this call, since the text is made here.
void write(Output& out, const std::string& path, const ParticleBuilder& p) {
    out.write(path, p.toXml());
}

// Packs four channels, alpha last, on a scale of 0 to 1. It serves for colours and for their
// variances, so an alpha of 0 fades a particle out in an end colour but means "no spread" in a
// variance.
std::vector<double> rgba(double r, double g, double b, double a) {
    return {r, g, b, a};
}

}  // namespace

// Draws the four pictures, then fills one builder per effect and writes it. For the short bursts,
// rate times duration stays within capacity, and for the two effects with no duration set here,
// rate times life does; raise capacity along with either factor, or particles will be missing.
// Each builder has its own seed.
void makeParticles(Output& out) {
    // White pictures: the files tint them.
    picture(out, "particles/sparkle.png", 32, [](cairo_t* cr, double s) {
        // With a side of 32 the tips lie at the middle of each edge, such as (16, 0) and (32, 16).
        // Both control points of a curve share one spot near the centre, here (19, 13), which
        // pulls the sides inward and leaves four thin points.
        const double c = s / 2;
        cairo_move_to(cr, c, 0);
        cairo_curve_to(cr, c + 3, c - 3, c + 3, c - 3, s, c);
        cairo_curve_to(cr, c + 3, c + 3, c + 3, c + 3, c, s);
        cairo_curve_to(cr, c - 3, c + 3, c - 3, c + 3, 0, c);
        cairo_curve_to(cr, c - 3, c - 3, c - 3, c - 3, c, 0);
        cairo_close_path(cr);
        fillFlat(cr, pal::white);
    });
    picture(out, "particles/star.png", 48, [](cairo_t* cr, double s) {
        // At 48 this gives a centre of (24, 25) and radii of 22 and about 10.7; the 2 taken off
        // the outer one leaves room for the outline.
        starPath(cr, s / 2, s / 2 + 1, s / 2 - 2, s / 4.5);
        paint(cr, pal::white, {.outline = 2.5, .light = 0, .dark = -0.15, .edge = -0.2});
    });
    picture(out, "particles/heart.png", 48, [](cairo_t* cr, double s) {
        heartPath(cr, s / 2, s / 2, s - 6);
        paint(cr, pal::white, {.outline = 2.5, .light = 0, .dark = -0.15, .edge = -0.2});
    });
    picture(out, "particles/confetti.png", 20, [](cairo_t* cr, double s) {
        // A piece of 16 x 10 in the 20 x 20 picture, with clear margins of 2 at the sides and 5
        // above and below.
        roundRectPath(cr, 2, 5, s - 4, s - 10, 3);
        fillFlat(cr, pal::white);
    });

    // About 45 * 0.6 = 27 sparkles live at once, and 45 * 0.8 = 36 if all lived longest, so 60 is
    // ample.
    ParticleBuilder trail;  // follows the finger: a short tail of sparkles left behind
    trail.capacity = 60;
    trail.rate = 45;
    trail.life = 0.6;
    trail.lifeVar = 0.2;
    trail.speed = 25;
    trail.speedVar = 15;
    trail.angle = 90;
    // 180 to either side of 90 is the full circle, so sparkles drift off in every direction.
    trail.angleVar = 180;
    trail.startSize = 22;
    trail.startSizeVar = 6;
    trail.endSize = 4;
    trail.startColor = rgba(1, 0.85, 0.95, 1);
    trail.startColorVar = rgba(0, 0.15, 0.05, 0);
    trail.endColor = rgba(0.75, 0.8, 1, 0);
    trail.blend = Blend::Additive;
    // Named without its folder, because the picture and the particle file are both written to
    // "particles/".
    trail.picture = "sparkle.png";
    trail.freePositions = true;
    trail.seed = 11;
    write(out, "particles/moveParticle.plist", trail);

    // 240 * 0.25 = 60 stars fit in the 70. The shortest life, 0.8, outlasts the 0.25 of emission,
    // so the whole burst is in view together.
    ParticleBuilder finish;  // a tool is done: a ring of coloured stars bursts out
    finish.capacity = 70;
    finish.rate = 240;
    finish.duration = 0.25;
    finish.life = 1.1;
    finish.lifeVar = 0.3;
    finish.speed = 260;
    finish.speedVar = 60;
    finish.angle = 90;
    finish.angleVar = 180;
    finish.gravity = {0, -220};
    finish.startSize = 34;
    finish.startSizeVar = 10;
    finish.endSize = 12;
    finish.startColor = rgba(1, 0.8, 0.4, 1);
    finish.startColorVar = rgba(0, 0.2, 0.5, 0);
    finish.endColor = rgba(1, 0.5, 0.8, 0);
    finish.blend = Blend::Normal;
    finish.picture = "star.png";
    finish.seed = 21;
    write(out, "particles/DressUpEnd.plist", finish);

    // 120 * 0.4 = 48 pieces of the 50 allowed. They leave within 40 degrees of straight up; at 180
    // against a pull of 260, one going straight up turns after about 0.7 seconds and falls for the
    // rest of its 1.6.
    ParticleBuilder spare;  // confetti (loaded by the salon, kept for later use)
    spare.capacity = 50;
    spare.rate = 120;
    spare.duration = 0.4;
    spare.life = 1.6;
    spare.speed = 180;
    spare.angle = 90;
    spare.angleVar = 40;
    spare.gravity = {0, -260};
    spare.startSize = 14;
    spare.startColor = rgba(0.8, 0.6, 0.9, 1);
    spare.startColorVar = rgba(0.2, 0.4, 0.1, 0);
    spare.endColor = rgba(0.8, 0.6, 0.9, 0);
    spare.blend = Blend::Normal;
    spare.picture = "confetti.png";
    spare.seed = 31;
    write(out, "particles/dressExp.plist", spare);

    // 60 * 0.5 = 30 fills the capacity exactly, and even the shortest life, 0.9, outlasts the
    // emission, so no place is freed in time for an extra star.
    ParticleBuilder stars;  // over the animal when it is pleased: gold stars twinkle up
    stars.capacity = 30;
    stars.rate = 60;
    stars.duration = 0.5;
    stars.life = 1.2;
    stars.lifeVar = 0.3;
    stars.speed = 60;
    stars.speedVar = 20;
    stars.angle = 90;
    stars.angleVar = 50;
    stars.positionVar = {130, 50};
    stars.startSize = 30;
    stars.startSizeVar = 8;
    stars.endSize = 6;
    stars.startColor = rgba(1, 0.9, 0.35, 1);
    stars.endColor = rgba(1, 1, 0.8, 0);
    stars.blend = Blend::Additive;
    stars.picture = "star.png";
    stars.freePositions = false;
    stars.seed = 41;
    write(out, "particles/applyStar.plist", stars);

    // 80 * 0.3 = 24 hearts, again exactly the capacity. Number 0 is the pink one and 1 the red;
    // the end colour repeats the start with alpha 0, so the hearts fade without changing hue.
    for (int i = 0; i < 2; ++i) {  // the popup's two heart bursts, one pink, one red
        ParticleBuilder hearts;
        hearts.capacity = 24;
        hearts.rate = 80;
        hearts.duration = 0.3;
        hearts.life = 1.4;
        hearts.lifeVar = 0.3;
        hearts.speed = 170;
        hearts.speedVar = 40;
        hearts.angle = 90;
        hearts.angleVar = 70;
        hearts.gravity = {0, -120};
        hearts.startSize = 36;
        hearts.startSizeVar = 8;
        hearts.endSize = 20;
        hearts.startColor = i ? rgba(0.95, 0.3, 0.4, 1) : rgba(1, 0.5, 0.75, 1);
        hearts.endColor = i ? rgba(0.95, 0.3, 0.4, 0) : rgba(1, 0.5, 0.75, 0);
        hearts.blend = Blend::Normal;
        hearts.picture = "heart.png";
        hearts.seed = 51 + i;
        write(out, "particles/heart" + std::to_string(i) + ".plist", hearts);
    }

    // No duration is set, unlike the bursts, so what matters is the steady count: 14 * 2.5 = 35 of
    // 40. Stars start along a line reaching 300 to each side and head down (270) at their own
    // speed, with no gravity set.
    ParticleBuilder star;  // the popup's star shower: big, slow, golden, keeps falling
    star.capacity = 40;
    star.rate = 14;
    star.life = 2.5;
    star.speed = 60;
    star.speedVar = 20;
    star.angle = 270;
    star.angleVar = 20;
    star.positionVar = {300, 0};
    star.startSize = 40;
    star.startSizeVar = 12;
    star.endSize = 26;
    star.startColor = rgba(1, 0.85, 0.3, 1);
    star.endColor = rgba(1, 0.95, 0.6, 0);
    star.blend = Blend::Normal;
    star.picture = "star.png";
    star.seed = 61;
    write(out, "particles/rewardStar.plist", star);
}

}  // namespace assetgen
