#include "game_config.h"

#include "promotion/zumelo_policy.h"
#include "services/promotion.h"

void applyGameConfig(const loom::RunnerOptions& options) {
    if (!options.feedUrl.empty()) Promotion::setFeedServer(options.feedUrl);
    if (!options.privacyUrl.empty()) zumeloPolicy::setPrivacyServer(options.privacyUrl);
}
