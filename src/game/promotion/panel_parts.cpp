/*
 * Puts a promotion panel's scene tree on screen and serves what the panel does afterwards: hit
 * tests, downloaded pictures and links. The functions keep no state of their own; they work on the
 * nodes and the game context passed in. A panel is opened first, because the hit tests and the
 * picture swap need nodes from the tree that opening returns. The picture swap is the one step
 * that finishes later, in a callback that may find its sprite gone.
 */
#include "promotion/panel_parts.h"

#include <algorithm>
#include <cmath>

#include "platform/app/application.h"
#include "platform/base/log.h"
#include "platform/core/sprite.h"
#include "platform/core/stage.h"
#include "platform/image/texture_cache.h"
#include "platform/net/net_activity.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/system/url_opener.h"
#include "promotion/exit_menu.h"
#include "promotion/main_ad.h"

namespace promotion_panel {
namespace {

// Where both promotion panels stand in the drawing order.
constexpr float kPanelGlobalZ = 3;

}  // namespace

std::shared_ptr<loom::Node> openPanel(GameContext& game, loom::Node& owner, const char* file,
                                      const char* opening,
                                      std::shared_ptr<loom::Timeline>* timeline) {
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(file, game.dataSources());
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    root->setGlobalZ(kPanelGlobalZ);
    owner.add(root, 0);
    *timeline = loom::loadTimeline(file, game.dataSources());
    root->run(*timeline);
    (*timeline)->holdAt(0);
    (*timeline)->play(opening, false);
    return root;
}

bool controlHit(const loom::Node* control, loom::Point at) {
    if (!control || !control->visibleInTree()) return false;
    const loom::Node* parent = control->parent();
    // The bounding box is in the parent's space, so the world point is taken there before the two
    // are compared. A control without a parent is compared with the point as it is.
    const loom::Point local = parent ? parent->toNodeSpace(at) : at;
    const loom::Rect box = control->boundingBox();
    return !box.empty() && box.contains(local);
}

bool showDownloadedPicture(GameContext& game, loom::Node* target, const std::string& path,
                           const std::string& what) {
    auto* sprite = dynamic_cast<loom::Sprite*>(target);
    if (!sprite) {
        loom::logf("promotion panel: \"%s\" is not a picture; the downloaded one is not shown",
                   what.c_str());
        return false;
    }
    if (path.empty()) {
        loom::logf("promotion panel: no picture path stored for \"%s\"", what.c_str());
        return false;
    }
    // The picture is decoded no larger than the box it fills on this screen, off the game
    // thread; the scene file's own picture stays until it is in. It counts as network work
    // on its way in, so a headless run keeps to real time while it decodes, as it does for
    // the download itself.
    const loom::Size designed = sprite->contentSize();
    const loom::Size screen = game.stage().surfaceSize();
    // The larger of the two screen ratios counts, and never less than 1. With ratios of 2 and 1.5,
    // a 200 x 100 box allows a picture of up to 400 x 200 pixels.
    const float perUnit = std::max(
        {1.f, screen.width / loom::kDesignSize.width, screen.height / loom::kDesignSize.height});
    const loom::PictureSize place{static_cast<int>(std::ceil(designed.width * perUnit)),
                                  static_cast<int>(std::ceil(designed.height * perUnit))};
    // Only a weak pointer goes into the callback: a panel removed during the decode is not kept
    // alive, and the callback then returns at once.
    std::weak_ptr<loom::Node> weak = sprite->shared_from_this();
    game.textures().loadFileFitting(
        path, place,
        [weak, designed, path, what,
         inFlight = loom::net::countInFlight()](loom::ImageRef picture) {
            auto shown = std::dynamic_pointer_cast<loom::Sprite>(weak.lock());
            if (!shown) return;
            if (!picture) {
                loom::logf("promotion panel: \"%s\" keeps its own picture: %s is not a usable PNG",
                           what.c_str(), path.c_str());
                return;
            }
            shown->setImage(std::move(picture));
            if (designed.width > 0 && designed.height > 0) shown->setContentSize(designed);
        });
    // True means only that the load was requested. A missing or damaged file is noticed later, in
    // the callback.
    return true;
}

bool exitDialogOpenOver(const loom::Node* layer) {
    if (!layer) return false;
    // Only direct children are examined. A dialog deeper down counts only when a mainAd among them
    // reports it through exitShown().
    for (const auto& child : layer->children()) {
        if (const auto* dialog = dynamic_cast<const exitMenu*>(child.get());
            dialog && dialog->shown())
            return true;
        if (const auto* overlay = dynamic_cast<const mainAd*>(child.get());
            overlay && overlay->exitShown())
            return true;
    }
    return false;
}

bool openPromotedLink(GameContext& game, const std::string& link, const std::string& key) {
    if (link.empty()) return false;
    std::string why;
    if (!loom::openableAddress(link, &why)) {
        loom::logf("promotion panel: the link under \"%s\" is not opened: %s", key.c_str(),
                   why.c_str());
        return false;
    }
    return game.openUrl(link);
}

}  // namespace promotion_panel
