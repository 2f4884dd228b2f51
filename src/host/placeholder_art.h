#pragma once
// How the host's ad placeholders look: plain filled quads in design units, so they need no
// picture files and read clearly in screenshots of a headless run.

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"

namespace host {

// A dark strip over BANNER with a lighter "advert" box in its middle.
void drawBanner(loom::DrawList& out, const loom::Rect& banner);
// A dark cover over the whole design area, a lighter panel, and a close button (a light
// square with a dark cross) at CLOSEBUTTON.
void drawInterstitial(loom::DrawList& out, const loom::Rect& closeButton);

}  // namespace host
