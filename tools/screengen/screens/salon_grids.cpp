// The style and colour grids: a panel each, with a title, twelve items in two pages of six
// and two page buttons. The game tests the page buttons whether or not a grid is open, so
// both panels wait right of the screen until "StyleGridCome" (style grid in) and
// "StyleGridOut" (style grid out, colour grid in); "ColourGridOut" takes the colour grid
// away. While a grid is open the character steps left to make room (the stars, which shine
// when a style is picked, go with its head), and "Pic" shrinks into the corner; "ColourGridOut"
// brings both back before the colour bottle is handed over.
//
// "girdbtn0" turns to the second page (items 6-11), "girdbtn1" back to the first; the game
// hides one page and shows the other, so the second page starts hidden.

#include <string>

#include "salon_file.h"
#include "salon_layout.h"

namespace screengen::salon {
namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

// In the panel's own units (its picture is 460 x 380): a title on top, two rows of three
// items, the page buttons in the bottom corners.
constexpr double kColumnX[3] = {100, 230, 360};
constexpr double kRowY[2] = {252, 127};
constexpr Point kTitleAt{230, 344};
constexpr Point kNextAt{418, 36};
constexpr Point kBackAt{42, 36};

void addGrid(scenekit::NodeBuilder& root, const char* name, const char* title,
             const std::string& itemFolder) {
    auto& grid =
        root.sprite(name, "tools/gridPanel.png").at(kGridAway.x, kGridAway.y).scale(kGridScale);
    grid.sprite("title", title).at(kTitleAt.x, kTitleAt.y).scale(0.85);
    for (int k = 0; k < 12; ++k) {
        const int slot = k % 6;
        grid.sprite("item" + std::to_string(k), itemFolder + std::to_string(k + 1) + ".png")
            .at(kColumnX[slot % 3], kRowY[slot / 3])
            .visible(k < 6);
    }
    grid.sprite("girdbtn0", "misc/arrowNext.png").at(kNextAt.x, kNextAt.y).scale(0.75);
    grid.sprite("girdbtn1", "misc/arrowBack.png").at(kBackAt.x, kBackAt.y).scale(0.75);
}

void slide(scenekit::SceneBuilder& b, const char* grid, int from, Point a, int to, Point z,
           Ease ease) {
    b.key(grid, Prop::Position, from, xy(a.x, a.y), ease);
    b.key(grid, Prop::Position, to, xy(z.x, z.y));
}

}  // namespace

void addGrids(scenekit::NodeBuilder& root, const AnimalLook& look) {
    addGrid(root, "Stylegrid", "tools/gridTitleStyle.png", look.styleItems);
    addGrid(root, "Colourgrid", "tools/gridTitleColour.png", "HairStyle/colourgrid/");
}

void addGridAnimations(scenekit::SceneBuilder& b, const AnimalLook& look) {
    const Point stand = look.standAt, aside = look.gridStandAt;
    const double s = look.scale, gs = look.gridScale;

    auto& come = b.animation("StyleGridCome", kStyleGridCome.start, kStyleGridCome.end);
    const int in = kStyleGridCome.start, inEnd = kStyleGridCome.end - 5;
    slide(b, "Stylegrid", in, kGridAway, inEnd, kGridShown, Ease::BackOut);
    come.key("Ch", Prop::Position, in, xy(stand.x, stand.y), Ease::CubicInOut)
        .key("Ch", Prop::Position, inEnd, xy(aside.x, aside.y))
        .key("Ch", Prop::Scale, in, xy(s, s), Ease::CubicInOut)
        .key("Ch", Prop::Scale, inEnd, xy(gs, gs))
        .key("Pic", Prop::Position, in, xy(kPicAt.x, kPicAt.y), Ease::CubicInOut)
        .key("Pic", Prop::Position, inEnd, xy(kPicAside.x, kPicAside.y))
        .key("Pic", Prop::Scale, in, xy(kPicScale, kPicScale), Ease::CubicInOut)
        .key("Pic", Prop::Scale, inEnd, xy(kPicAsideScale, kPicAsideScale));
    const Point stars = starsAt(look, stand, s), starsAside = starsAt(look, aside, gs);
    come.key("ApplyStar", Prop::Position, in, xy(stars.x, stars.y), Ease::CubicInOut)
        .key("ApplyStar", Prop::Position, inEnd, xy(starsAside.x, starsAside.y));
    // The style button's highlight was stopped mid-hop by the tap: calm it and its glow (the
    // hint hand's track runs through here and rests unseen by itself).
    come.key("btn10", Prop::Scale, in + 1, xy(kToolScale, kToolScale));
    come.key("btn10/glow", Prop::Opacity, in + 1, 0.0);

    b.animation("StyleGridOut", kStyleGridOut.start, kStyleGridOut.end);
    const int out = kStyleGridOut.start;
    slide(b, "Stylegrid", out, kGridShown, out + 35, kGridAway, Ease::BackIn);
    slide(b, "Colourgrid", out + 40, kGridAway, out + 95, kGridShown, Ease::BackOut);
    b.key("Colourgrid", Prop::Position, out, xy(kGridAway.x, kGridAway.y));

    auto& gone = b.animation("ColourGridOut", kColourGridOut.start, kColourGridOut.end);
    const int back = kColourGridOut.start, backEnd = kColourGridOut.end - 5;
    slide(b, "Colourgrid", back, kGridShown, back + 35, kGridAway, Ease::BackIn);
    gone.key("Ch", Prop::Position, back + 10, xy(aside.x, aside.y), Ease::CubicInOut)
        .key("Ch", Prop::Position, backEnd, xy(stand.x, stand.y))
        .key("Ch", Prop::Scale, back + 10, xy(gs, gs), Ease::CubicInOut)
        .key("Ch", Prop::Scale, backEnd, xy(s, s))
        .key("Pic", Prop::Position, back + 10, xy(kPicAside.x, kPicAside.y), Ease::CubicInOut)
        .key("Pic", Prop::Position, backEnd, xy(kPicAt.x, kPicAt.y))
        .key("Pic", Prop::Scale, back + 10, xy(kPicAsideScale, kPicAsideScale), Ease::CubicInOut)
        .key("Pic", Prop::Scale, backEnd, xy(kPicScale, kPicScale));
    gone.key("ApplyStar", Prop::Position, back + 10, xy(starsAside.x, starsAside.y),
             Ease::CubicInOut)
        .key("ApplyStar", Prop::Position, backEnd, xy(stars.x, stars.y));
}

}  // namespace screengen::salon
