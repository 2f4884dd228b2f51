#pragma once
// Draws a rig the way the game's scene graph will: bones add up their positions, parts are
// drawn in tree order by local z-order, each at its anchor. Used for the portraits on the
// style cards and for looking at whole animals without running the game.

#include <cairo.h>

#include <functional>

#include "pictures/rig.h"

namespace assetgen {

struct RenderHooks {
    // The picture to draw for a part (default: the rig's own job of that path; none: skip).
    std::function<const PictureJob*(const Part&)> picture;
    // Opacity 0..255 and visibility (default: the part's own).
    std::function<int(const Part&)> opacity;
    // Only parts whose bone path starts with this are drawn ("" for all).
    std::string under;
};

// Draws with the character's origin at (0, 0) of the current cairo space, y up in design
// units mapped to y down on the canvas.
void renderRig(cairo_t* cr, const Rig& rig, const RenderHooks& hooks = {});

// The absolute position (y up) of a bone path in the rig.
void boneOrigin(const Rig& rig, const std::string& path, double& x, double& y);

}  // namespace assetgen
