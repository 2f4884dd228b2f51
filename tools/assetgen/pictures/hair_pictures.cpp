// The per-colour hair pictures, bottles, grid buttons and target-look cards.

#include <cmath>
#include <map>
#include <string>

#include "kit/canvas.h"
#include "kit/shapes.h"
#include "kit/text.h"
#include "kit/widgets.h"
#include "pictures/hair_stages.h"
#include "pictures/hair_styles.h"
#include "pictures/rig_render.h"

namespace assetgen {
namespace {

// The looks of the style and colour selection: look n -> animal and colour number.
struct Look {
    Animal animal;
    int colour;
};
// Look n is entry n - 1. makeTargetLooks also uses n as the style number, so moving an entry gives
// that animal another hairstyle as well as another card.
constexpr Look kLooks[12] = {{Animal::Cat, 7},      {Animal::Tiger, 4},   {Animal::Giraffe, 1},
                             {Animal::Cat, 2},      {Animal::Giraffe, 3}, {Animal::Lion, 7},
                             {Animal::Cat, 6},      {Animal::Tiger, 11},  {Animal::Lion, 1},
                             {Animal::Giraffe, 10}, {Animal::Lion, 11},   {Animal::Tiger, 8}};

// Compares whole names, including case, so every spelling that a rig uses needs its own entry. A
// name that is not listed keeps the rig's own visibility.
bool isLayerHiddenInPortrait(const std::string& name) {
    static const char* hidden[] = {
        "SoapBubble", "soupBubble", "soapBubble", "shampooBubble", "Bubble",     "waterdrop",
        "waterDrop",  "roughHair1", "roughHair2", "roughHair3",    "roughHair0", "roughHair",
        "roughhair",  "roughhair1", "roughhair2", "roughhair3",    "CutHair",    "hairup",
        "UpperHair",  "hiar",       "curlHair0",  "curlHair1",     "CurlHair",   "CuralHair",
        "curalHair",  "HairStyle1"};
    for (const char* h : hidden)
        if (name == h) return true;
    return false;
}

// Draws the animal wearing style s in colour c, its head centre at (0, 0), in design units.
void drawWearing(cairo_t* cr, Animal a, int style, int colour, bool colourBack = true) {
    // The rig must live until renderRig returns: the jobs map holds pointers into its pictures,
    // and the hooks refer to locals of this function.
    const Rig rig = makeRig(a, RigUse::Menu);
    const HairFrame f = frontHairFrame(a), b = backHairFrame(a);
    const Rgba col = hairColour(colour);
    PictureJob styleJob{"", f.w, f.h, [&](cairo_t* c) { drawStyle(c, a, style, col); }};
    PictureJob backJob{"", b.w, b.h, [&](cairo_t* c) { drawColouredMane(c, a, col); }};
    RenderHooks hooks;
    std::map<std::string, const PictureJob*> jobs;
    for (const auto& j : rig.pictures) jobs[j.path] = &j;
    // Swaps in the two pictures drawn here by part name and looks up the others by picture path. A
    // part whose path is unknown gets null.
    hooks.picture = [&](const Part& p) -> const PictureJob* {
        if (p.name == "HairStyleColour") return &styleJob;
        if (p.name == "backstrightHair" || p.name == "hairBackColour") return &backJob;
        auto it = jobs.find(p.picture);
        return it == jobs.end() ? nullptr : it->second;
    };
    // The order of the tests matters. The style layer is shown even if the rig marks it invisible,
    // the back mane follows COLOURBACK alone, and only the remaining parts fall through to the
    // hidden list and their own opacity.
    hooks.opacity = [&](const Part& p) {
        if (p.name == "HairStyleColour") return 255;
        if (p.name == "backstrightHair" || p.name == "hairBackColour") return colourBack ? 255 : 0;
        if (isLayerHiddenInPortrait(p.name)) return 0;
        return p.visible ? p.opacity : 0;
    };
    double hx, hy;
    boneOrigin(rig, rig.hair, hx, hy);
    if (a == Animal::Lion) hy += 95;  // the lion's layers sit 95 above its face bone
    // The corrections for lion and cat must be made before the translation below, which brings the
    // corrected point to (0, 0).
    if (a == Animal::Cat) {
        hx += 32.56;
        hy -= 86.75;
    }
    Saved s(cr);
    // The signs differ because the rig's y runs up and cairo's runs down: a head at (10, 200) in
    // the rig lies at (10, -200) here, and moving by (-10, 200) brings it to the origin.
    cairo_translate(cr, -hx, hy);
    renderRig(cr, rig, hooks);
}

}  // namespace

Animal lookAnimal(int look) {
    // LOOK counts from 1, and looks after 12 start again, so 13 gives the animal of look 1. Zero
    // must not be passed, as its index would be -1; noLookCard draws that card without asking
    // here.
    return kLooks[(look - 1) % 12].animal;
}
int lookColour(int look) {
    return kLooks[(look - 1) % 12].colour;
}

void makeStylePictures(Output& out, Animal a, int style) {
    const HairFrame f = frontHairFrame(a);
    // Colours count from 1 and the file name is the colour number. Each colour gets a new canvas,
    // so nothing of the previous picture shows through.
    for (int c = 1; c <= kColours; ++c) {
        Canvas canvas(f.w, f.h);
        drawStyle(canvas.cr(), a, style, hairColour(c));
        canvas.save(out, std::string(styleFolder(a)) + std::to_string(style) + "/" +
                             std::to_string(c) + ".png");
    }
}

void makeBackColourPictures(Output& out, Animal a) {
    // An animal without back hair gets no files at all, not empty ones.
    if (!hasBackHair(a)) return;
    const HairFrame b = backHairFrame(a);
    for (int c = 1; c <= kColours; ++c) {
        Canvas canvas(b.w, b.h);
        // The straightened mane, in the colour: what the bottle sprays it to.
        drawColouredMane(canvas.cr(), a, hairColour(c));
        canvas.save(out, std::string(backColourFolder(a)) + std::to_string(c) + ".png");
    }
}

void makeBottles(Output& out) {
    // Starts at 0, unlike the other colour loops: bottle 0 stands for any colour and has no hair
    // colour of its own, so it gets a fixed body colour and the striped label. That makes kColours
    // + 1 files.
    for (int c = 0; c <= kColours; ++c) {
        const int w = 110, h = 160;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        const Rgba body = c == 0 ? hex(0xF4F0FF) : hairColour(c);
        // Trigger head and nozzle.
        roundRectPath(cr, 30, 8, 52, 34, 10);
        paint(cr, pal::white, {.outline = 4, .edge = -0.4});
        roundRectPath(cr, 8, 14, 28, 14, 5);
        paint(cr, pal::buttonPurple, {.outline = 3});
        polyPath(cr, {{70, 36}, {92, 52}, {86, 60}, {64, 46}});
        paint(cr, pal::white, {.outline = 3.5, .edge = -0.4});
        // The collar reaches down to y = 56 and the bottle starts at 54, so the bottle must be
        // drawn later to cover the joint.
        roundRectPath(cr, 40, 40, 32, 16, 4);
        paint(cr, pal::buttonPurple, {.outline = 3});
        // Bottle.
        roundRectPath(cr, 18, 54, 76, 100, 24);
        dropShadow(cr, 0, 3, 3);
        paint(cr, body, {.outline = 4.5, .light = 0.45, .edge = -0.5});
        gloss(cr, 36, 80, 10, 22, 0.7);
        if (c == 0) {
            // A rainbow label: "any colour".
            for (int i = 0; i < 6; ++i) {
                // Six stripes, each 7 high and 7 apart, fill the label from y = 92 to 134 without
                // gaps.
                roundRectPath(cr, 30, 92 + i * 7, 52, 7, 3);
                // The remainder applies to i * 2 before 1 is added, so the stripes take colours 1,
                // 3, 5, 7, 9 and 11.
                fillFlat(cr, hairColour(1 + i * 2 % 12));
            }
        } else {
            heartPath(cr, 56, 108, 30);
            paint(cr, pal::white, {.outline = 3, .edge = -0.3});
        }
        canvas.save(out, "HairStyle/bottle/" + std::to_string(c) + ".png");
    }
}

void makeColourGrid(Output& out) {
    for (int c = 1; c <= kColours; ++c) {
        const int s = 110;
        Canvas canvas(s, s);
        cairo_t* cr = canvas.cr();
        // The disc is raised by 2 and reaches from y = 4 to 102 of 110, which leaves more room
        // below than above for the shadow.
        circlePath(cr, s / 2.0, s / 2.0 - 2, s / 2.0 - 6);
        dropShadow(cr, 0, 3, 3);
        paint(cr, pal::white, {.outline = 4, .edge = -0.35});
        // The last argument changes with the colour number, so the splashes are not all drawn from
        // the same values.
        blobPath(cr, s / 2.0, s / 2.0 - 2, 34, 34, 7, 0.18, c * 0.4);
        paint(cr, hairColour(c), {.outline = 4, .light = 0.45, .edge = -0.55});
        gloss(cr, s / 2.0 - 12, s / 2.0 - 16, 10, 7, 0.8);
        canvas.save(out, "HairStyle/colourgrid/" + std::to_string(c) + ".png");
    }
}

void makeStyleGrid(Output& out, Animal a) {
    for (int n = 1; n <= kStyles; ++n) {
        const int s = 120;
        Canvas canvas(s, s);
        cairo_t* cr = canvas.cr();
        circlePath(cr, s / 2.0, s / 2.0 - 2, s / 2.0 - 6);
        dropShadow(cr, 0, 3, 3);
        paint(cr, pal::cream, {.outline = 4, .edge = -0.35});
        {
            Saved sv(cr);
            // The clip is 3 smaller in radius than the disc, so the portrait cannot paint over the
            // button's rim.
            circlePath(cr, s / 2.0, s / 2.0 - 2, s / 2.0 - 9);
            cairo_clip(cr);
            cairo_translate(cr, s / 2.0, s / 2.0 + 8);
            const double k = a == Animal::Giraffe ? 0.27 : 0.22;
            cairo_scale(cr, k, k);
            // Every style is shown in colour 1 and the back mane is switched off, so the buttons
            // differ only by style.
            drawWearing(cr, a, n, 1, false);
        }
        canvas.save(out, std::string("HairStyle/stylegrid/") + animalKey(a) + "/" +
                             std::to_string(n) + ".png");
    }
}

namespace {
// Look 0: what the salon shows before any look was chosen ("StyleNo" reads 0 in the free
// mode); the frame stays hidden then, but the picture must still be there.
void noLookCard(Output& out) {
    // The size, frame and window are the same as on the cards of makeTargetLooks. Change them
    // together, or card 0 will not match the others.
    const int w = 220, h = 250;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    roundRectPath(cr, 8, 6, w - 16, h - 18, 28);
    dropShadow(cr, 0, 5, 4);
    paint(cr, pal::panelLilac, {.outline = 5, .light = 0.3, .edge = -0.6});
    roundRectPath(cr, 20, 18, w - 40, h - 82, 20);
    fillFlat(cr, pal::white);
    drawText(cr, "?", w / 2.0, 100,
             {.size = 110, .fill = pal::buttonPurple, .outline = pal::white, .outlineWidth = 8});
    drawText(cr, "free style", w / 2.0, h - 40,
             {.size = 22,
              .fill = pal::white,
              .outline = pal::buttonPurple,
              .outlineWidth = 5,
              .maxWidth = w - 60});
    canvas.save(out, "HairStyleSelection/0.png");
}
}  // namespace

namespace {
void portraitSheet(Output& out, Animal a, const std::string& path, int style0, int colour0,
                   bool byStyle) {
    const int cols = 4, cell = 360;
    // Four columns and three rows of 360 make a sheet of 1440 by 1080, which holds the twelve
    // portraits exactly.
    Canvas canvas(cols * cell, 3 * cell);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 12; ++i) {
        Saved sv(cr);
        // Column and row come from whole-number remainder and division: i = 6 is column 2, row 1,
        // so its cell starts at (720, 360). The clip keeps long hair out of the neighbouring
        // cells.
        cairo_rectangle(cr, (i % cols) * cell, (i / cols) * cell, cell, cell);
        cairo_clip(cr);
        cairo_translate(cr, (i % cols) * cell + cell / 2.0, (i / cols) * cell + cell * 0.55);
        const double k = a == Animal::Giraffe ? 0.95 : 0.78;
        cairo_scale(cr, k, k);
        // By style, number and colour rise together, so style 5 wears colour 5. Otherwise the
        // style stays fixed and the colours count up from COLOUR0.
        drawWearing(cr, a, byStyle ? i + 1 : style0, byStyle ? i + 1 : colour0 + i);
    }
    canvas.save(out, path);
}
}  // namespace

void makeStylesPreview(Output& out, Animal a, const std::string& path) {
    // The two zeros are ignored, because portraitSheet reads the fixed style and first colour only
    // when BYSTYLE is false.
    portraitSheet(out, a, path, 0, 0, true);
}

void makeColoursPreview(Output& out, Animal a, int style, const std::string& path) {
    portraitSheet(out, a, path, style, 1, false);
}

void makeTargetLooks(Output& out) {
    noLookCard(out);
    for (int n = 1; n <= 12; ++n) {
        const Animal a = lookAnimal(n);
        const int colour = lookColour(n);
        const int w = 220, h = 250;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        roundRectPath(cr, 8, 6, w - 16, h - 18, 28);
        dropShadow(cr, 0, 5, 4);
        paint(cr, shade(hairColour(colour), 0.75), {.outline = 5, .light = 0.3, .edge = -0.6});
        {
            Saved sv(cr);
            roundRectPath(cr, 20, 18, w - 40, h - 82, 20);
            // The path is kept after clipping so that the same rounded window can be filled white.
            // The fill has to come before the scaling and the portrait, which it would otherwise
            // cover.
            cairo_clip_preserve(cr);
            fillFlat(cr, pal::white);
            cairo_translate(cr, w / 2.0, 120);
            const double k = a == Animal::Giraffe ? 0.45 : 0.36;
            // Scaling after the move keeps the head centre at (110, 120), inside the window that
            // runs from y = 18 to 186.
            cairo_scale(cr, k, k);
            drawWearing(cr, a, n, colour);
        }
        // Colour dot and a name plate.
        circlePath(cr, 40, h - 40, 16);
        paint(cr, hairColour(colour), {.outline = 3.5});
        // The name is moved 18 to the right of the middle and its width limited to 124, which
        // leaves room for the colour dot ending at x = 56.
        drawText(cr, styleName(n), w / 2.0 + 18, h - 40,
                 {.size = 22,
                  .fill = pal::white,
                  .outline = shade(hairColour(colour), -0.6),
                  .outlineWidth = 5,
                  .maxWidth = w - 96});
        canvas.save(out, "HairStyleSelection/" + std::to_string(n) + ".png");
    }
}

}  // namespace assetgen
