// "mainAd.csb": the main menu's promotion panel. The overlay keeps "ad" (a promoted app's
// picture with its close cross) and "newImg" (a "new app" thumbnail) hidden until their
// pictures are marked as downloaded, which this game never does. "modal" is a consent panel
// the overlay never brings in: it waits far above the screen. "privacyBtn" is a bare marker
// over the menu's own privacy button (no picture, so nothing covers the menu's); the overlay
// hides it and plays "policyOutGoing" when the exit dialog opens.
//
// The root is as large as the design area; the overlay centres it at (480, 320).

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr double kModalAwayY = 1400;
constexpr double kModalGoneY = 2000;

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("mainAd").size(960, 640);

    auto& ad = root.sprite("ad", "promotion/bigBannerDefault.png").at(480, 330).scale(0.6);
    ad.sprite("cross", "misc/btnCross.png").at(0, 0);

    auto& newImg = root.sprite("newImg", "promotion/appTile0.png").at(760, 420).scale(0.8);
    newImg.node("newAppImages").size(120, 120).at(0, 0);

    root.node("privacyBtn").size(76, 76).anchor(0.5, 0.5).at(58, 588);

    auto& modal = root.sprite("modal", "privecypolicy/white.png").at(480, kModalAwayY);
    modal.sprite("cross", "privecypolicy/cross.png").at(790, 390);
    modal.sprite("link", "misc/btnLink.png").at(410, 210);
    modal.sprite("btnOk", "misc/btnOk.png").at(410, 80);

    // 0.4 s: the marker fades and the consent panel moves further off.
    b.animation("policyOutGoing", 0, 24)
        .key("privacyBtn", Prop::Opacity, 0, 255, Ease::QuadIn)
        .key("privacyBtn", Prop::Opacity, 24, 0)
        .key("modal", Prop::Position, 0, xy(480, kModalAwayY), Ease::QuadIn)
        .key("modal", Prop::Position, 24, xy(480, kModalGoneY));
}

}  // namespace

SCREEN_FILE("scenes/mainAd.csb", build);
