/*
 * Flattens a rig's bone tree into one sorted list of pictures and paints it from back to front.
 * Top-level parts are placed first, from their bones' summed positions, and child parts second,
 * since they take position, order and opacity from a parent already in the list. Sorting then
 * compares z level by level from the root, so a bone's z moves everything below it together. Hooks
 * can replace pictures and opacities without touching the rig.
 */
#include "pictures/rig_render.h"

#include <algorithm>
#include <map>
#include <vector>

#include "kit/canvas.h"

namespace assetgen {
namespace {

const Bone* findBone(const Rig& rig, const std::string& path) {
    for (const auto& b : rig.bones)
        if (b.path == path) return &b;
    return nullptr;
}

// "MainBone/faceBone" gives "MainBone", and "MainBone" gives "", which ends the walks up the tree.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Sort key of a node: for each level from the root, (local z, order of making).
using Key = std::vector<std::pair<int, int>>;

// The giraffe's face bone gets (0,0), (1,1), (1,2). A path with no bone counts as z 0, index 0.
Key boneKey(const Rig& rig, const std::string& path) {
    if (path.empty()) return {};
    Key k = boneKey(rig, parentOf(path));
    int index = 0;
    for (size_t i = 0; i < rig.bones.size(); ++i)
        if (rig.bones[i].path == path) index = static_cast<int>(i);
    const Bone* b = findBone(rig, path);
    k.push_back({b ? b->z : 0, index});
    return k;
}

}  // namespace

void boneOrigin(const Rig& rig, const std::string& path, double& x, double& y) {
    x = y = 0;
    for (std::string p = path; !p.empty(); p = parentOf(p)) {
        if (const Bone* b = findBone(rig, p)) {
            x += b->x;
            y += b->y;
        }
    }
}

void renderRig(cairo_t* cr, const Rig& rig, const RenderHooks& hooks) {
    std::map<std::string, const PictureJob*> jobs;
    for (const auto& j : rig.pictures) jobs[j.path] = &j;

    // Each part's place in drawing order, position and opacity; a child part follows its
    // parent's, at the parent's anchor point plus its own offset, fading with it.
    struct Item {
        Key key;
        const Part* part;
        double x, y;
        double opacity;  // 0..1
    };
    auto own = [&](const Part& p) {
        return (hooks.opacity ? hooks.opacity(p) : (p.visible ? p.opacity : 0)) / 255.0;
    };
    std::vector<Item> items;
    std::map<std::string, size_t> topLevel;  // bone + name -> item
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const Part& p = rig.parts[i];
        if (!p.parent.empty()) continue;
        Key k = boneKey(rig, p.bone);
        // Parts and bones share the bone's child list; parts come after bones made earlier.
        k.push_back({p.z, 1000 + static_cast<int>(i)});
        double bx, by;
        boneOrigin(rig, p.bone, bx, by);
        topLevel[p.bone + "/" + p.name] = items.size();
        items.push_back({k, &p, bx + p.x, by + p.y, own(p)});
    }
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const Part& p = rig.parts[i];
        if (p.parent.empty()) continue;
        auto it = topLevel.find(p.bone + "/" + p.parent);
        if (it == topLevel.end()) continue;
        // A copy, because adding to items below may move its elements.
        const Item up = items[it->second];
        Key k = up.key;
        // The parent's key is a prefix of the child's, so the child sorts straight after its
        // parent, even with a negative z.
        k.push_back({p.z, static_cast<int>(i)});
        items.push_back({k, &p, up.x + p.x, up.y + p.y, up.opacity * own(p)});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });

    for (const auto& item : items) {
        const Part& p = *item.part;
        // A plain text prefix: "MainBone/face" also matches "MainBone/faceBone".
        if (!hooks.under.empty() && p.bone.rfind(hooks.under, 0) != 0) continue;
        const PictureJob* job = nullptr;
        if (hooks.picture) {
            job = hooks.picture(p);
        } else {
            auto it = jobs.find(p.picture);
            if (it != jobs.end()) job = it->second;
        }
        if (!job || !job->draw || item.opacity <= 0) continue;
        Saved s(cr);
        // Finds the picture's top left corner: with an anchor y of 1 it lies at -item.y, with 0 a
        // full height above.
        cairo_translate(cr, item.x - p.ax * job->w, -item.y - (1 - p.ay) * job->h);
        // Grouping fades the finished picture as a whole; otherwise overlapping shapes would show
        // through each other.
        cairo_push_group(cr);
        job->draw(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, item.opacity);
    }
}

}  // namespace assetgen
