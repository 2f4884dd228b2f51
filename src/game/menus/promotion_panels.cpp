/*
 * Creates the two promotion panels behind functions that exist in every build. Whether a panel's
 * header can be found at compile time decides if its function makes the panel or logs a line and
 * returns null, so callers must test the result before adding it.
 */
#include "menus/promotion_panels.h"

#include "platform/base/log.h"

#if __has_include("promotion/more_app_promotion.h")
#include "promotion/more_app_promotion.h"
#define TUFT_HAVE_MORE_APPS 1
#endif
#if __has_include("promotion/big_banner_promotion.h")
#include "promotion/big_banner_promotion.h"
#define TUFT_HAVE_BIG_BANNER 1
#endif

namespace menus {

std::shared_ptr<loom::Node> createMoreAppsPanel(loom::Node* layer) {
#ifdef TUFT_HAVE_MORE_APPS
    return MoreAppPromotion::createMoreAppPromotion(nullptr, layer);
#else
    (void)layer;
    loom::logLine("the more-apps panel is not in this build");
    return nullptr;
#endif
}

std::shared_ptr<loom::Node> createBigBannerPanel(loom::Node* layer) {
#ifdef TUFT_HAVE_BIG_BANNER
    return BigBannerPromotion::createBigBannerPromotion(nullptr, layer);
#else
    (void)layer;
    loom::logLine("the big banner is not in this build");
    return nullptr;
#endif
}

}  // namespace menus
