// "promotion/BigBannerland.csb": the big banner. "white" is the promoted app's picture (the
// panel swaps in the downloaded one, drawn into the same box); "cross" sits on its top right
// corner. "ShowAdd" pops both in; "Empty" takes both out of view and out of reach on its
// second frame, so a closed banner answers no further touch on either.
//
// The root is as large as the design area; the panel centres it at (480, 320).

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr double kPictureX = 480, kPictureY = 330;  // 720 x 420 picture
constexpr double kCrossX = kPictureX + 360 - 14, kCrossY = kPictureY + 210 - 14;
constexpr int kShowEnd = 18;   // 0.3 s
constexpr int kEmptyEnd = 24;  // 0.1 s
constexpr int kGone = kShowEnd + 1;

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("BigBannerland").size(960, 640);
    root.sprite("white", "promotion/bigBannerDefault.png").at(kPictureX, kPictureY);
    root.sprite("cross", "misc/btnCross.png").at(kCrossX, kCrossY);

    b.animation("ShowAdd", 0, kShowEnd)
        .key("white", Prop::Scale, 0, xy(0.2, 0.2), Ease::BackOut)
        .key("white", Prop::Scale, kShowEnd, xy(1, 1))
        .key("cross", Prop::Scale, 0, xy(0, 0))
        .key("cross", Prop::Scale, 8, xy(0, 0), Ease::BackOut)
        .key("cross", Prop::Scale, kShowEnd, xy(1, 1));
    b.animation("Empty", kShowEnd, kEmptyEnd)
        .key("white", Prop::Visible, 0, true)
        .key("white", Prop::Visible, kGone, false)
        .key("cross", Prop::Visible, 0, true)
        .key("cross", Prop::Visible, kGone, false);
}

}  // namespace

SCREEN_FILE("promotion/BigBannerland.csb", build);
