/*
 * Finds the salon's nodes by name or path, logging each miss, and converts between a node's
 * bounding box and design coordinates for hit tests and overlaps.
 */
#include "salon/salon_nodes.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace salon {
namespace {

// A root is known by the file it came from.
const char* label(const loom::Node* n) {
    return n->name().empty() ? n->sourceFile().c_str() : n->name().c_str();
}

}  // namespace

loom::Node* findChild(loom::Node* parent, std::string_view name) {
    if (!parent) return nullptr;
    loom::Node* n = parent->child(name);
    if (!n) loom::logf("salon: no node \"%s\" in \"%s\"", std::string(name).c_str(), label(parent));
    return n;
}

loom::Node* findBelow(loom::Node* parent, std::string_view path) {
    if (!parent) return nullptr;
    loom::Node* n = parent->findPath(path);
    if (!n)
        loom::logf("salon: no node \"%s\" below \"%s\"", std::string(path).c_str(), label(parent));
    return n;
}

bool hits(const loom::Node* node, loom::Point world) {
    if (!node) return false;
    const loom::Rect box = node->boundingBox();
    if (box.empty()) return false;
    // The bounding box is in the parent's coordinates, so the point is taken there first; a root
    // has no parent and is tested with the point as given.
    const loom::Point p = node->parent() ? node->parent()->toNodeSpace(world) : world;
    return box.contains(p);
}

loom::Rect worldBox(const loom::Node* node) {
    if (!node) return {};
    const loom::Rect box = node->boundingBox();
    if (!node->parent()) return box;
    const loom::Affine toWorld = node->parent()->toWorld();
    // All four corners are needed because a turned parent can make any of them the outermost. A 2
    // by 2 box at the origin, turned by 45 degrees, reaches from about -1.41 to 1.41 in x and from
    // 0 to 2.83 in y.
    const loom::Point corners[] = {
        toWorld.apply(box.origin),
        toWorld.apply({box.maxX(), box.minY()}),
        toWorld.apply({box.minX(), box.maxY()}),
        toWorld.apply({box.maxX(), box.maxY()}),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const loom::Point& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace salon
