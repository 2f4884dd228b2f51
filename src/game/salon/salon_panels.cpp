#include "salon/salon_panels.h"

#include "promotion/big_banner_promotion.h"
#include "promotion/more_app_promotion.h"

namespace salon {

std::shared_ptr<loom::Node> makeMoreAppsPanel(loom::Node* layer) {
    return MoreAppPromotion::createMoreAppPromotion(nullptr, layer);
}

std::shared_ptr<loom::Node> makeBigBanner(loom::Node* layer) {
    return BigBannerPromotion::createBigBannerPromotion(nullptr, layer);
}

}  // namespace salon
