// "snapShot.csb": the photo frame. "frame" holds the photo ("pic", which the game fills with
// the captured screen) and the buttons "save" and "cross", both on the frame's bottom border
// beside the caption. The game tests both buttons on every touch, so the frame waits above
// the screen, wholly out of reach, until "snap" drops it in; "snapOut" sends it away: a
// little hop, then it shrinks and flies off over the top right, like a photo tucked away.
//
// The frame's out-animation plays for the cross as well as for "save", so it shows no
// "saved" sign (that would be untrue after the cross); "save" is told apart by its chime.

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr double kAwayY = 1100;  // the lowest button's edge is still above 640
constexpr double kShownY = 336;
constexpr int kSnapEnd = 36;  // 0.6 s
constexpr int kOutStart = 50;
constexpr int kOutHop = 58;
constexpr int kOutEnd = 86;  // 0.6 s
// Off over the top right, small: wholly above the screen.
constexpr double kGoneX = 900, kGoneY = 900, kGoneScale = 0.35;

// In the frame's own units (its picture is 600 x 500, origin bottom left).
constexpr double kPhotoX = 300, kPhotoY = 288;  // the window's middle
constexpr double kPhotoScale = 0.525;           // a 960 x 640 screen fills the 504 x 336 window
constexpr double kBorderY = 65;                 // the middle of the bottom border
constexpr double kSaveX = 404, kSaveScale = 0.85;
constexpr double kCrossX = 540;  // at scale 1: the game grows it to 1.2 when pressed

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("snapShot").size(960, 640);
    auto& frame = root.sprite("frame", "misc/photoFrame.png").at(480, kAwayY);
    // The salon keeps "pic"'s size when it gives it the photo, so the stand-in picture (a
    // 960 x 640 room, like the captured screen) sets the place.
    frame.sprite("pic", "misc/salonRoomCat.png").at(kPhotoX, kPhotoY).scale(kPhotoScale);
    frame.sprite("save", "misc/btnSave.png").at(kSaveX, kBorderY).scale(kSaveScale);
    frame.sprite("cross", "misc/btnCross.png").at(kCrossX, kBorderY);

    b.animation("snap", 0, kSnapEnd)
        .key("frame", Prop::Position, 0, xy(480, kAwayY), Ease::BackOut)
        .key("frame", Prop::Position, kSnapEnd, xy(480, kShownY))
        .key("frame", Prop::Rotation, 0, -6.0, Ease::BackOut)
        .key("frame", Prop::Rotation, kSnapEnd, 0.0)
        .key("frame", Prop::Scale, 0, xy(1, 1))
        .key("frame", Prop::Scale, kSnapEnd, xy(1, 1));
    b.animation("snapOut", kOutStart, kOutEnd)
        .key("frame", Prop::Position, kOutStart, xy(480, kShownY), Ease::QuadOut)
        .key("frame", Prop::Position, kOutHop, xy(480, kShownY + 14), Ease::QuadIn)
        .key("frame", Prop::Position, kOutEnd, xy(kGoneX, kGoneY))
        .key("frame", Prop::Scale, kOutStart, xy(1, 1), Ease::QuadOut)
        .key("frame", Prop::Scale, kOutHop, xy(1.04, 1.04), Ease::QuadIn)
        .key("frame", Prop::Scale, kOutEnd, xy(kGoneScale, kGoneScale))
        .key("frame", Prop::Rotation, kOutStart, 0.0, Ease::QuadIn)
        .key("frame", Prop::Rotation, kOutEnd, 14.0);
}

}  // namespace

SCREEN_FILE("scenes/snapShot.csb", build);
