#include "promotion/panel_parts.h"

#include "platform/base/log.h"
#include "platform/core/sprite.h"
#include "platform/image/texture_cache.h"

namespace promotion_panel {

bool controlHit(const loom::Node* control, loom::Point at) {
    if (!control || !control->visibleInTree()) return false;
    const loom::Node* parent = control->parent();
    const loom::Point local = parent ? parent->toNodeSpace(at) : at;
    const loom::Rect box = control->boundingBox();
    return !box.empty() && box.contains(local);
}

bool showDownloadedPicture(loom::Node* target, const std::string& path, const std::string& what) {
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
    loom::ImageRef picture = loom::TextureCache::shared().loadFile(path);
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

}  // namespace promotion_panel
