#pragma once
// Node lookups and hit tests as the salon makes them. A lookup that fails is reported by
// name (a data file lacks it) and gives null; every use of a node tolerates null, so the
// salon goes on without it.

#include <string_view>

#include "platform/base/geometry.h"
#include "platform/core/node.h"

namespace salon {

// The child NAME of PARENT; null (logged) when there is none. A null PARENT gives null
// quietly: its own lookup has been reported already.
loom::Node* findChild(loom::Node* parent, std::string_view name);
// The node at the child-name PATH below PARENT ("MainBone/faceBone/len").
loom::Node* findBelow(loom::Node* parent, std::string_view path);

// Whether the design point WORLD lies in NODE's bounding box, tested in the space of NODE's
// parent. A box of no area (scale 0) is never hit; visibility is not looked at.
bool hits(const loom::Node* node, loom::Point world);
// NODE's bounding box in design coordinates (the box of its corners, as the parent sees it).
loom::Rect worldBox(const loom::Node* node);

}  // namespace salon
