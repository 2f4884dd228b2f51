#pragma once
// How the host's stand-ins look: a banner ad's place, a full-window interstitial with its close
// button, and the note that a photo went into the gallery. They are pictures made in memory
// (no picture files: the host knows the game only through its messages), drawn in design
// units and made once, at twice that resolution, so they stay crisp in a large window.

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"

namespace host {

// A banner ad's place: a white card with a little app icon, "Ad" and what shows there.
void drawBanner(loom::DrawList& out, const loom::Rect& banner);
// A dimmed screen under an "Advertisement" card, and a close button at CLOSEBUTTON. The
// first quad covers the whole design area.
void drawInterstitial(loom::DrawList& out, const loom::Rect& closeButton);
// "Saved to your pictures", near the top of the screen, at OPACITY (0..1).
void drawSavedNotice(loom::DrawList& out, float opacity);

}  // namespace host
