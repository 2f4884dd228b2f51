/*
 * Passes the salon's layer to the two promotion factories with a null second argument, so the
 * scene needs neither panel's own header.
 */
#include "salon/salon_panels.h"

#include "promotion/big_banner_promotion.h"
#include "promotion/more_app_promotion.h"

namespace salon {

std::shared_ptr<loom::Node> makeMoreAppsPanel(GameContext& game, loom::Node* layer) {
    return MoreAppPromotion::createMoreAppPromotion(game, nullptr, layer);
}

std::shared_ptr<loom::Node> makeBigBanner(GameContext& game, loom::Node* layer) {
    return BigBannerPromotion::createBigBannerPromotion(game, nullptr, layer);
}

}  // namespace salon
