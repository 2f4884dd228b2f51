#include "platform/core/draw_tree.h"

#include <algorithm>

namespace loom {
namespace {

struct Entry {
    float globalZ;
    Node* node;
    DrawState state;
};

DrawState childState(const DrawState& parent, const Node& n) {
    DrawState s;
    s.toWorld = parent.toWorld * n.toParent();
    s.opacity = parent.opacity * static_cast<float>(n.opacity()) / 255.0f;
    Color3 c = n.color();
    s.r = parent.r * c.r / 255.0f;
    s.g = parent.g * c.g / 255.0f;
    s.b = parent.b * c.b / 255.0f;
    return s;
}

// Local order: children below zero, the node itself, then the rest (children are kept
// sorted by z with arrival order inside equal z).
void visit(Node& n, const DrawState& parent, bool withInvisible, std::vector<Entry>& out) {
    if (!withInvisible && !n.visible()) return;
    DrawState s = childState(parent, n);
    // Fully transparent or squashed to nothing by a zero scale, a node and everything below
    // it cover no pixel: they are left out, so that their pictures need not be decoded yet.
    if (!withInvisible && (s.opacity <= 0 || s.toWorld.determinant() == 0)) return;
    const auto& kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ() < 0; ++i) visit(*kids[i], s, withInvisible, out);
    out.push_back({n.globalZ(), &n, s});
    for (; i < kids.size(); ++i) visit(*kids[i], s, withInvisible, out);
}

std::vector<Entry> ordered(Node& root, bool withInvisible) {
    std::vector<Entry> entries;
    DrawState top;
    // The root's own parent (if any) still places it, as in the running tree.
    if (root.parent()) top.toWorld = root.parent()->toWorld();
    visit(root, top, withInvisible, entries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; });
    return entries;
}

}  // namespace

void drawTree(Node& root, DrawList& out) {
    for (const Entry& e : ordered(root, false)) e.node->draw(out, e.state);
}

bool drawTreeOver(Node& root, const Node& node, DrawList& out) {
    const std::vector<Entry> entries = ordered(root, false);
    auto self = std::find_if(entries.begin(), entries.end(),
                             [&node](const Entry& e) { return e.node == &node; });
    if (self == entries.end()) return false;
    for (auto e = self + 1; e != entries.end(); ++e) e->node->draw(out, e->state);
    return true;
}

namespace {

// The same order as drawing, without the transforms: touch dispatch asks for it per touch.
void visitOrder(Node& n, std::vector<std::pair<float, Node*>>& out) {
    const auto& kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ() < 0; ++i) visitOrder(*kids[i], out);
    out.emplace_back(n.globalZ(), &n);
    for (; i < kids.size(); ++i) visitOrder(*kids[i], out);
}

}  // namespace

void collectDrawOrder(Node& root, std::vector<Node*>& out) {
    std::vector<std::pair<float, Node*>> entries;
    visitOrder(root, entries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(out.size() + entries.size());
    for (auto& e : entries) out.push_back(e.second);
}

}  // namespace loom
