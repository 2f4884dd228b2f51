// "snapShot.csb": the photo frame. "frame" holds the photo ("pic", which the game fills with
// the captured screen) and the buttons "save" and "cross". The game tests both buttons on
// every touch, so the frame waits above the screen, wholly out of reach, until "snap"
// drops it in; "snapOut" lifts it away again.

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr double kAwayY = 1100;  // the lowest button's edge is still above 640
constexpr double kShownY = 340;
constexpr int kSnapEnd = 36;  // 0.6 s
constexpr int kOutStart = 50;
constexpr int kOutEnd = 80;  // 0.5 s

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("snapShot").size(960, 640);
    auto& frame = root.sprite("frame", "misc/photoFrame.png").at(480, kAwayY);
    // The salon keeps "pic"'s size when it gives it the photo, so the stand-in picture (a
    // 960 x 640 room, like the captured screen) sets the place: half size, in the window.
    frame.sprite("pic", "misc/salonRoomCat.png").at(280, 222).scale(0.52);
    // Right of the frame's "Salon Star!" label, clear of the tools left on the counter.
    frame.sprite("save", "misc/btnSave.png").at(452, 22).scale(0.8);
    frame.sprite("cross", "misc/btnCross.png").at(548, 418);

    b.animation("snap", 0, kSnapEnd)
        .key("frame", Prop::Position, 0, xy(480, kAwayY), Ease::BackOut)
        .key("frame", Prop::Position, kSnapEnd, xy(480, kShownY))
        .key("frame", Prop::Rotation, 0, -6.0, Ease::BackOut)
        .key("frame", Prop::Rotation, kSnapEnd, 0.0);
    b.animation("snapOut", kOutStart, kOutEnd)
        .key("frame", Prop::Position, kOutStart, xy(480, kShownY), Ease::BackIn)
        .key("frame", Prop::Position, kOutEnd, xy(480, kAwayY))
        .key("frame", Prop::Rotation, kOutStart, 0.0, Ease::BackIn)
        .key("frame", Prop::Rotation, kOutEnd, 6.0);
}

}  // namespace

SCREEN_FILE("scenes/snapShot.csb", build);
