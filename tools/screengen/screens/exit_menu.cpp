// "exitMenu.csb": the leave-the-game dialog. "text" is the panel with the buttons "yes" and
// "no". The game tests the buttons without asking whether the dialog is open, so at frame 0
// and at the end of "exitOut" the panel waits far above the screen, where no finger reaches.

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr double kOutOfReachY = 1000;  // the panel's lowest edge is still above 640
constexpr double kShownY = 320;
constexpr int kInEnd = 30;   // 0.5 s
constexpr int kOutEnd = 54;  // 0.4 s

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("exitMenu").size(960, 640);
    auto& text = root.sprite("text", "misc/panelExit.png").at(480, kOutOfReachY);
    text.sprite("yes", "misc/btnYes.png").at(150, 62);
    text.sprite("no", "misc/btnNo.png").at(390, 62);

    b.animation("exitIn", 0, kInEnd)
        .key("text", Prop::Position, 0, xy(480, kOutOfReachY), Ease::BackOut)
        .key("text", Prop::Position, kInEnd, xy(480, kShownY), Ease::BackIn);
    b.animation("exitOut", kInEnd, kOutEnd)
        .key("text", Prop::Position, kOutEnd, xy(480, kOutOfReachY));
}

}  // namespace

SCREEN_FILE("scenes/exitMenu.csb", build);
