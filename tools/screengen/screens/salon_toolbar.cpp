// The twelve tool buttons, the animations that bring them onto the counter and take them
// away in three sets (0-4, 5-9, then 10 and 11), and each button's highlight.
//
// Every button waits below the screen at frame 0 and only the tool bar's animations key
// its position. A highlight ("btnAni" + i, a 5 s loop) bounces its button (its scale, which
// the game never sets), lights the glow behind it and, in its last two seconds, brings in
// the hint hand, which presses the tool and shows the way to the head (or taps the style
// button twice). "btnEmpty" + i, played when the tool is picked up, puts all of it at rest.
// Glows and the hand rest unseen at frame 0 (a held key), so nothing before the first
// highlight shows them.

#include <string>

#include "salon_file.h"
#include "salon_layout.h"

namespace screengen::salon {
namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

struct ToolPicture {
    const char* picture;
    const char* drop;  // what pours from the tool while it works; null for none
    Point dropAt;      // in the button's own units (its picture is 120 x 120, y up)
    Point size;        // the picture's size
};

// Tools 0, 1, 3, 4, 7 and 11 have a "drop", drawn from the tool's outlet through the point
// the finger holds (kToolGrips). The game turns the shampoo to -28 degrees and the shower
// to 93 degrees while they are held: the shower's water then falls on the head.
const ToolPicture kTools[12] = {
    {"tools/shampoo.png", "tools/shampooDrop.png", {20, 25}, {120, 120}},
    {"tools/shower.png", "tools/showerDrop.png", {167, 60}, {120, 120}},
    {"tools/towel.png", nullptr, {}, {120, 120}},
    {"tools/dryer.png", "tools/dryerDrop.png", {-48, 72}, {120, 120}},
    {"tools/comb.png", "tools/combDrop.png", {60, 60}, {120, 120}},
    {"tools/handShower.png", nullptr, {}, {120, 120}},
    {"tools/scissors.png", nullptr, {}, {120, 120}},
    {"tools/spray.png", "tools/sprayDrop.png", {-34, 95}, {120, 120}},
    {"tools/rollers.png", nullptr, {}, {120, 120}},
    {"tools/straightener.png", nullptr, {}, {120, 120}},
    {"tools/styleGrid.png", nullptr, {}, {120, 120}},
    {"HairStyle/bottle/0.png", "tools/colourDrop.png", {-36, 140}, {110, 160}},
};

constexpr const char* kHand = "hintHand";
// Where the hand waits unseen between its appearances.
constexpr Point kHandParked{880, 40};
constexpr double kHandScale = 1.25, kHandPressed = 1.05;
constexpr double kGlowBright = 245, kGlowDim = 150;

std::string btn(int tool) {
    return "btn" + std::to_string(tool);
}

// Buttons FIRST..LAST come up from below the counter one after the other.
void comeIn(scenekit::SceneBuilder& b, Range r, int first, int last) {
    constexpr int kStagger = 12, kRise = 50;
    for (int t = first; t <= last; ++t) {
        const Point home = toolHome(t);
        const int leave = r.start + kStagger * (t - first);
        b.key(btn(t), Prop::Position, r.start, xy(home.x, kBelowScreenY));
        b.key(btn(t), Prop::Position, leave, xy(home.x, kBelowScreenY), Ease::BackOut);
        b.key(btn(t), Prop::Position, leave + kRise, xy(home.x, home.y));
        b.key(btn(t), Prop::Position, r.end, xy(home.x, home.y));
    }
}

// Buttons FIRST..LAST sink below the counter one after the other.
void goOut(scenekit::SceneBuilder& b, Range r, int first, int last) {
    constexpr int kStagger = 8, kSink = 40;
    for (int t = first; t <= last; ++t) {
        const Point home = toolHome(t);
        const int leave = r.start + kStagger * (t - first);
        b.key(btn(t), Prop::Position, r.start, xy(home.x, home.y));
        b.key(btn(t), Prop::Position, leave, xy(home.x, home.y), Ease::BackIn);
        b.key(btn(t), Prop::Position, leave + kSink, xy(home.x, kBelowScreenY));
        b.key(btn(t), Prop::Position, r.end, xy(home.x, kBelowScreenY));
    }
}

}  // namespace

void addToolButtons(scenekit::NodeBuilder& root) {
    for (int t = 0; t < 12; ++t) {
        const ToolPicture& tool = kTools[t];
        const ToolGrip& grip = kToolGrips[t];
        auto& button = root.sprite(btn(t), tool.picture)
                           .anchor(grip.anchor.x, grip.anchor.y)
                           .at(toolHome(t).x, kBelowScreenY)
                           .scale(toolScale(t));
        // The glow lies behind the drawing's middle; the highlight lights it.
        button.sprite("glow", "tools/glow.png")
            .at(grip.centre.x * tool.size.x, grip.centre.y * tool.size.y)
            .z(-1)
            .opacity(0);
        if (tool.drop)
            button.sprite("drop", tool.drop).at(tool.dropAt.x, tool.dropAt.y).visible(false);
    }
    // The hint hand: its fingertip is the point it stands at.
    root.sprite(kHand, "tools/hintHand.png")
        .anchor(0.14, 0.88)
        .at(kHandParked.x, kHandParked.y)
        .scale(kHandScale)
        .opacity(0);
}

void addToolBarAnimations(scenekit::SceneBuilder& b) {
    b.animation("ButtonCome", kButtonCome.start, kButtonCome.end);
    comeIn(b, kButtonCome, 0, 4);
    b.animation("RemoveButton", kRemoveButton.start, kRemoveButton.end);
    goOut(b, kRemoveButton, 0, 4);
    b.animation("ButtonCome1", kButtonCome1.start, kButtonCome1.end);
    comeIn(b, kButtonCome1, 5, 9);
    b.animation("RemoveButton1", kRemoveButton1.start, kRemoveButton1.end);
    goOut(b, kRemoveButton1, 5, 9);
    b.animation("ButtonCome2", kButtonCome2.start, kButtonCome2.end);
    comeIn(b, kButtonCome2, 10, 11);
}

namespace {

// One highlight: five hops of the button a loop, the glow breathing with them, and the hand
// in the last two seconds. TARGET is where the hand presses the tool, HEAD where it shows
// the way to (none for the style button, which is tapped).
void highlight(scenekit::SceneBuilder& b, int t, Range r, Point head, bool dragged) {
    const double s = toolScale(t);
    const std::string button = btn(t), glow = btn(t) + "/glow";
    auto& a = b.animation("btnAni" + std::to_string(t), r.start, r.end);
    for (int beat = 0; beat < 5; ++beat) {
        const int f = r.start + beat * kFps;
        a.key(button, Prop::Scale, f, xy(s, s), Ease::QuadOut)
            .key(button, Prop::Scale, f + 12, xy(s * 1.24, s * 1.24), Ease::QuadInOut)
            .key(button, Prop::Scale, f + 26, xy(s * 0.95, s * 0.95), Ease::QuadInOut)
            .key(button, Prop::Scale, f + 38, xy(s * 1.07, s * 1.07), Ease::QuadInOut)
            .key(button, Prop::Scale, f + 50, xy(s, s));
        a.key(glow, Prop::Opacity, f + 12, kGlowBright, Ease::SineInOut)
            .key(glow, Prop::Opacity, f + 42, kGlowDim, Ease::SineInOut);
    }
    a.key(button, Prop::Scale, r.end, xy(s, s));
    a.key(glow, Prop::Opacity, r.start, 0.0, Ease::QuadOut).key(glow, Prop::Opacity, r.end, 0.0);

    // The hand: in from below right at 3 s, presses the tool, then glides to the head (or
    // taps again) and fades; parked and unseen at both ends of the loop.
    const Point slot = toolSlot(t);
    const Point target{slot.x + 6, slot.y - 4}, from{target.x + 46, target.y - 38};
    const int in = r.start + 180;
    a.key(kHand, Prop::Position, r.start, xy(kHandParked.x, kHandParked.y), Ease::Hold)
        .key(kHand, Prop::Position, in, xy(from.x, from.y), Ease::QuadOut)
        .key(kHand, Prop::Position, in + 18, xy(target.x, target.y), Ease::Hold);
    a.key(kHand, Prop::Opacity, r.start, 0.0, Ease::Hold)
        .key(kHand, Prop::Opacity, in, 0.0, Ease::QuadOut)
        .key(kHand, Prop::Opacity, in + 14, 255.0, Ease::Hold);
    a.key(kHand, Prop::Scale, r.start, xy(kHandScale, kHandScale), Ease::Hold)
        .key(kHand, Prop::Scale, in + 18, xy(kHandScale, kHandScale), Ease::QuadOut)
        .key(kHand, Prop::Scale, in + 26, xy(kHandPressed, kHandPressed), Ease::Hold);
    int gone = 0;
    if (dragged) {
        a.key(kHand, Prop::Position, in + 32, xy(target.x, target.y), Ease::SineInOut)
            .key(kHand, Prop::Position, in + 76, xy(head.x, head.y), Ease::Hold);
        a.key(kHand, Prop::Opacity, in + 70, 255.0, Ease::QuadIn)
            .key(kHand, Prop::Opacity, in + 90, 0.0, Ease::Hold);
        gone = in + 92;
    } else {
        a.key(kHand, Prop::Scale, in + 34, xy(kHandPressed, kHandPressed), Ease::QuadOut)
            .key(kHand, Prop::Scale, in + 40, xy(kHandScale, kHandScale), Ease::QuadOut)
            .key(kHand, Prop::Scale, in + 48, xy(kHandPressed, kHandPressed), Ease::QuadOut)
            .key(kHand, Prop::Scale, in + 54, xy(kHandScale, kHandScale), Ease::Hold);
        a.key(kHand, Prop::Opacity, in + 60, 255.0, Ease::QuadIn)
            .key(kHand, Prop::Opacity, in + 78, 0.0, Ease::Hold);
        gone = in + 80;
    }
    a.key(kHand, Prop::Position, gone, xy(kHandParked.x, kHandParked.y), Ease::Hold)
        .key(kHand, Prop::Scale, gone, xy(kHandScale, kHandScale), Ease::Hold)
        .key(kHand, Prop::Position, r.end, xy(kHandParked.x, kHandParked.y))
        .key(kHand, Prop::Opacity, r.end, 0.0)
        .key(kHand, Prop::Scale, r.end, xy(kHandScale, kHandScale));
}

// "btnEmpty" + i: the tool at rest, its glow out and the hand parked.
void atRest(scenekit::SceneBuilder& b, int t, int frame) {
    const double s = toolScale(t);
    b.animation("btnEmpty" + std::to_string(t), frame, frame)
        .key(btn(t), Prop::Scale, frame, xy(s, s))
        .key(btn(t) + "/glow", Prop::Opacity, frame, 0.0)
        .key(kHand, Prop::Position, frame, xy(kHandParked.x, kHandParked.y))
        .key(kHand, Prop::Opacity, frame, 0.0)
        .key(kHand, Prop::Scale, frame, xy(kHandScale, kHandScale));
}

}  // namespace

void addHighlights(scenekit::SceneBuilder& b, const AnimalLook& look) {
    // Unseen until the first highlight, whatever plays before it.
    for (int t = 0; t < 12; ++t) b.key(btn(t) + "/glow", Prop::Opacity, 0, 0.0, Ease::Hold);
    b.key(kHand, Prop::Position, 0, xy(kHandParked.x, kHandParked.y), Ease::Hold);
    b.key(kHand, Prop::Opacity, 0, 0.0, Ease::Hold);
    b.key(kHand, Prop::Scale, 0, xy(kHandScale, kHandScale), Ease::Hold);

    const Point head = headOnScreen(look).centre();
    for (int t = 0; t < 10; ++t) {
        highlight(b, t, highlightOf(t), head, true);
        atRest(b, t, emptyOf(t));
    }
    highlight(b, 10, kStyleButtonAni, head, false);  // tapped: the grid's arrival calms it
    highlight(b, 11, kBottleAni, head, true);
    atRest(b, 11, kBottleEmpty);
}

}  // namespace screengen::salon
