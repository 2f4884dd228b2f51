#pragma once
// The promotion panels the menu screens open over themselves: the more-apps panel (from each
// screen's promotion button) and the big banner (on the play-mode selection's entry). Every
// caller passes no menu and itself as the layer; the caller adds the panel.

#include <memory>

#include "platform/core/node.h"

namespace menus {

// Null (logged) when this build has no such panel.
std::shared_ptr<loom::Node> createMoreAppsPanel(loom::Node* layer);
std::shared_ptr<loom::Node> createBigBannerPanel(loom::Node* layer);

}  // namespace menus
