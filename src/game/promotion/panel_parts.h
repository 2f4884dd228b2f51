#pragma once
// What the two promotion panels share: opening the panel's scene file, hit tests of
// scene-file controls, showing a downloaded picture in place of the scene file's own, and
// whether an exit dialog holds the touch lock.

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/core/node.h"
#include "platform/scenefile/timeline.h"
#include "services/game_context.h"

namespace promotion_panel {

// Loads the panel's scene FILE centred on the screen and above the scene below it, adds it to
// OWNER and returns its root. Its timeline (in *TIMELINE) runs on the root, held at frame 0,
// and plays OPENING once.
std::shared_ptr<loom::Node> openPanel(GameContext& game, loom::Node& owner, const char* file,
                                      const char* opening,
                                      std::shared_ptr<loom::Timeline>* timeline);

// Whether CONTROL is shown (itself and every ancestor) and its box holds the world point AT.
// A control at scale 0 has an empty box and is never hit.
bool controlHit(const loom::Node* control, loom::Point at);

// Shows the PNG at PATH (a file in the writable folder) on the sprite TARGET, drawn into the
// box the scene file gave it so the layout and the hit area stay as designed. It is decoded
// on a worker no larger than that box on this screen, and shows from the frame after it is
// in; until then the scene file's picture stays. A path that is empty, a file that is missing
// or does not decode, or a target that is no sprite leaves the scene file's picture in place
// and logs why. WHAT names the control in the log. False when it is clear at once that
// nothing will be shown.
bool showDownloadedPicture(GameContext& game, loom::Node* target, const std::string& path,
                           const std::string& what);

// Whether an exit dialog among LAYER's children (the scene's own, or the main menu's overlay)
// is open. Such a dialog holds the touch lock, and gives it back itself when it closes: a
// panel's late step must not open the lock under it.
bool exitDialogOpenOver(const loom::Node* layer);

// Has the system open LINK, a promoted app's address from the feed, through the
// game's opener. Only http, https and store addresses are handed on; an empty link
// opens nothing, and any other is refused with a log line naming KEY, where it was stored.
bool openPromotedLink(GameContext& game, const std::string& link, const std::string& key);

}  // namespace promotion_panel
