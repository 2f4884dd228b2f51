#pragma once
// Filling a DrawList from a node tree: visible nodes only (an invisible node hides its
// subtree), opacity and tint cascading multiplied, in global z-order, then local z-order,
// then order of arrival.

#include "platform/base/draw_list.h"
#include "platform/core/node.h"

namespace loom {

void drawTree(Node& root, DrawList& out);

// Fills OUT with what ROOT's tree draws over NODE: every node drawn after it, as drawTree
// draws them. False (OUT left as it was) when NODE itself is not drawn: not in the tree,
// hidden, fully transparent or squashed to nothing.
bool drawTreeOver(Node& root, const Node& node, DrawList& out);

// The nodes of ROOT's tree in drawing order (global z, then local order), invisible ones
// included: the order in which scene-graph touches are offered, last first.
void collectDrawOrder(Node& root, std::vector<Node*>& out);

}  // namespace loom
