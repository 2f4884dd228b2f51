#include "promotion/panel_parts.h"

#include "platform/app/application.h"
#include "platform/base/log.h"
#include "platform/core/sprite.h"
#include "platform/image/texture_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/system/url_opener.h"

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
    loom::ImageRef picture = game.textures().loadFile(path);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        loom::logf("promotion panel: \"%s\" keeps its own picture: %s is not a usable PNG",
                   what.c_str(), path.c_str());
        return false;
    }
    const loom::Size designed = sprite->contentSize();
    sprite->setImage(std::move(picture));
    if (designed.width > 0 && designed.height > 0) sprite->setContentSize(designed);
    return true;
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
