#include "salon/salon_panels.h"

#include "platform/base/log.h"

// The panels are built beside the salon; until their headers are in the tree the salon
// runs without them (the polls then wait for keys nobody sets, as with a panel left open).
#if __has_include("promotion/more_app_promotion.h")
#include "promotion/more_app_promotion.h"
#define SALON_HAS_MORE_APPS 1
#endif
#if __has_include("promotion/big_banner_promotion.h")
#include "promotion/big_banner_promotion.h"
#define SALON_HAS_BIG_BANNER 1
#endif

namespace salon {

std::shared_ptr<loom::Node> makeMoreAppsPanel([[maybe_unused]] loom::Node* layer) {
#ifdef SALON_HAS_MORE_APPS
    return MoreAppPromotion::createMoreAppPromotion(nullptr, layer);
#else
    loom::logLine("salon: no more-apps panel in this build");
    return nullptr;
#endif
}

std::shared_ptr<loom::Node> makeBigBanner([[maybe_unused]] loom::Node* layer) {
#ifdef SALON_HAS_BIG_BANNER
    return BigBannerPromotion::createBigBannerPromotion(nullptr, layer);
#else
    loom::logLine("salon: no big banner in this build");
    return nullptr;
#endif
}

}  // namespace salon
