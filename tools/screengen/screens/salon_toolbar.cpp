// The twelve tool buttons, the animations that bring them onto the counter and take them
// away in three sets (0-4, 5-9, then 10 and 11), and each button's highlight.
//
// Every button waits below the screen at frame 0 and only the tool bar's animations key
// its position; the highlights key nothing but its scale, which the game never sets.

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
    Point dropAt;      // in the button's own units (its picture is 120 x 120)
};

// Tools 0, 1, 3, 4, 7 and 11 have a "drop". The game turns the shampoo to -28 degrees and
// the shower to 93 degrees while they are held, which points their drops at the head.
const ToolPicture kTools[12] = {
    {"tools/shampoo.png", "tools/shampooDrop.png", {10, 45}},
    {"tools/shower.png", "tools/showerDrop.png", {190, 62}},
    {"tools/towel.png", nullptr, {}},
    {"tools/dryer.png", "tools/dryerDrop.png", {192, 70}},
    {"tools/comb.png", "tools/combDrop.png", {60, 60}},
    {"tools/handShower.png", nullptr, {}},
    {"tools/scissors.png", nullptr, {}},
    {"tools/spray.png", "tools/sprayDrop.png", {-38, 100}},
    {"tools/rollers.png", nullptr, {}},
    {"tools/straightener.png", nullptr, {}},
    {"tools/styleGrid.png", nullptr, {}},
    {"HairStyle/bottle/0.png", "tools/colourDrop.png", {-36, 140}},
};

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
        auto& button =
            root.sprite(btn(t), tool.picture).at(toolHome(t).x, kBelowScreenY).scale(toolScale(t));
        if (tool.drop)
            button.sprite("drop", tool.drop).at(tool.dropAt.x, tool.dropAt.y).visible(false);
    }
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

void addHighlights(scenekit::SceneBuilder& b) {
    auto pulse = [&](int t, Range r) {
        const double s = toolScale(t);
        b.animation("btnAni" + std::to_string(t), r.start, r.end)
            .key(btn(t), Prop::Scale, r.start, xy(s, s), Ease::SineInOut)
            .key(btn(t), Prop::Scale, (r.start + r.end) / 2, xy(s * 1.15, s * 1.15),
                 Ease::SineInOut)
            .key(btn(t), Prop::Scale, r.end, xy(s, s));
    };
    auto plain = [&](int t, int frame) {
        const double s = toolScale(t);
        b.animation("btnEmpty" + std::to_string(t), frame, frame)
            .key(btn(t), Prop::Scale, frame, xy(s, s));
    };
    for (int t = 0; t < 10; ++t) {
        pulse(t, highlightOf(t));
        plain(t, emptyOf(t));
    }
    pulse(10, kStyleButtonAni);  // tapped, never dragged: the grid's arrival calms it
    pulse(11, kBottleAni);
    plain(11, kBottleEmpty);
}

}  // namespace screengen::salon
