// "promotion/moreappPromotionland.csb": the more-apps panel. Eleven tiles "exitAd_0" to
// "exitAd_10" on two pages (six, then five) on the panel "bg", with "nextbtn" and "backbtn"
// beside them and "crossbtn" on the panel's corner. The panel shows downloaded pictures in
// the tiles' boxes.
//
// The panel tests a control only while it is visible, so the animations set what is
// reachable: "showScreen" shows page one (no back button), "nextScreen" page two (no next
// button), "Empty" hides everything. Each sets its state on its second frame, the first
// frame of a range belonging to the animation before it.
//
// The root is as large as the design area; the panel centres it at (480, 320).
//
// Touches on the panel also reach the scene below it, so its controls keep clear of what the
// main menu still answers while the panel is up: the rate-us button in the top right corner
// (x 864 to 940, y 550 to 626) and the title (x 200 to 760 above y 424 while it sways). The
// cross therefore sits on the panel's top edge left of the corner, and the top row of tiles
// stays below the title.

#include <string>
#include <vector>

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr int kTiles = 11;
constexpr int kFirstPageTiles = 6;
constexpr double kTileScale = 0.9;  // 170 -> 153 design units
constexpr double kColumnX[] = {300, 480, 660};
constexpr double kCrossX = 820, kCrossY = 575;  // its box ends at x 858
constexpr double kRowY[] = {340, 175};          // the top row's upper edge at 416.5

constexpr int kShowStart = 0, kShowEnd = 12;  // 0.2 s each
constexpr int kNextStart = kShowEnd, kNextEnd = 24;
constexpr int kEmptyStart = kNextEnd, kEmptyEnd = 30;

// One visibility track: its state at frame 0 (page one) and in each animation.
void visibility(scenekit::SceneBuilder& b, const std::string& node, bool first, bool second) {
    b.key(node, Prop::Visible, 0, first);
    b.key(node, Prop::Visible, kShowStart + 1, first);
    b.key(node, Prop::Visible, kNextStart + 1, second);
    b.key(node, Prop::Visible, kEmptyStart + 1, false);
}

// The tiles of a page pop in while its animation runs.
void popIn(scenekit::SceneBuilder& b, const std::string& node, int start, int end) {
    b.key(node, Prop::Scale, start + 1, xy(kTileScale * 0.6, kTileScale * 0.6), Ease::BackOut);
    b.key(node, Prop::Scale, end, xy(kTileScale, kTileScale));
}

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("moreappPromotionland").size(960, 640);
    root.sprite("bg", "promotion/moreAppsPanel.png").at(480, 320);
    for (int i = 0; i < kTiles; ++i) {
        const int slot = i < kFirstPageTiles ? i : i - kFirstPageTiles;
        root.sprite("exitAd_" + std::to_string(i), "promotion/appTile" + std::to_string(i) + ".png")
            .at(kColumnX[slot % 3], kRowY[slot / 3])
            .scale(kTileScale);
    }
    root.sprite("backbtn", "misc/arrowBack.png").at(110, 300);
    root.sprite("nextbtn", "misc/arrowNext.png").at(850, 300);
    root.sprite("crossbtn", "misc/btnCross.png").at(kCrossX, kCrossY);

    b.animation("showScreen", kShowStart, kShowEnd);
    b.animation("nextScreen", kNextStart, kNextEnd);
    b.animation("Empty", kEmptyStart, kEmptyEnd);

    visibility(b, "bg", true, true);
    visibility(b, "crossbtn", true, true);
    visibility(b, "nextbtn", true, false);
    visibility(b, "backbtn", false, true);
    for (int i = 0; i < kTiles; ++i) {
        const std::string tile = "exitAd_" + std::to_string(i);
        const bool onFirst = i < kFirstPageTiles;
        visibility(b, tile, onFirst, !onFirst);
        if (onFirst)
            popIn(b, tile, kShowStart, kShowEnd);
        else
            popIn(b, tile, kNextStart, kNextEnd);
    }
}

}  // namespace

SCREEN_FILE("promotion/moreappPromotionland.csb", build);
