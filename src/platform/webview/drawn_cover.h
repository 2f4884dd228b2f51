#pragma once
// Whether what a frame draws hides a point: the web view asks it of everything drawn over
// it, so that a touch on a dialog or a button laid over the page is not also the page's.

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"

namespace loom {

// True when a quad of LIST lies over the design point AT with a pixel there that is at least
// half opaque (its picture's alpha times the quad's own). A transparent margin of a picture
// hides nothing, and neither does glow (additive quads: the particles' sparkle).
bool hidesPoint(const DrawList& list, Point at);

}  // namespace loom
