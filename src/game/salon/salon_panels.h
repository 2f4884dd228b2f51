#pragma once
// The promotion panels the salon opens over itself: the more-apps panel from its app
// promotion button and the big banner at the end of the treatment. Each is made for LAYER
// with no menu; the caller adds it.

#include <memory>

#include "platform/core/node.h"
#include "services/game_context.h"

namespace salon {

std::shared_ptr<loom::Node> makeMoreAppsPanel(GameContext& game, loom::Node* layer);
std::shared_ptr<loom::Node> makeBigBanner(GameContext& game, loom::Node* layer);

}  // namespace salon
