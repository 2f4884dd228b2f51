#pragma once
// Builds a rig's parts and pictures: the steps both rigs (feline, giraffe) take.

#include <string>
#include <utility>

#include "pictures/rig.h"

namespace assetgen {

class RigBuilder {
  public:
    RigBuilder(Rig& rig, std::string dir) : rig_(rig), dir_(std::move(dir)) {}

    // A picture of the animal's own folder; returns its path.
    std::string job(const std::string& file, int w, int h, DrawFn fn) {
        return jobAt(dir_ + file, w, h, std::move(fn));
    }
    // A picture anywhere under the assets root.
    std::string jobAt(const std::string& path, int w, int h, DrawFn fn) {
        rig_.pictures.push_back({path, w, h, std::move(fn)});
        return path;
    }
    Part& part(const std::string& bone, const std::string& name, const std::string& picture,
               double x, double y, int z) {
        Part p;
        p.bone = bone;
        p.name = name;
        p.picture = picture;
        p.x = x;
        p.y = y;
        p.z = z;
        rig_.parts.push_back(p);
        return rig_.parts.back();
    }
    // A hair layer: a picture in frame F whose head centre sits at (x, y) on the bone.
    Part& layer(const std::string& bone, const std::string& name, const std::string& picture,
                const HairFrame& f, double x, double y, int z, int opacity, bool visible = true) {
        Part& p = part(bone, name, picture, x, y, z);
        p.ax = f.ax();
        p.ay = f.ay();
        p.opacity = opacity;
        p.visible = visible;
        return p;
    }
    // A look of a hair layer riding on it (frame F, its head centre DX, DY from the
    // parent's): it shows only with its parent and fades with it.
    Part& child(const std::string& parent, const std::string& name, const std::string& picture,
                const HairFrame& f, int opacity, double dx = 0, double dy = 0) {
        const Part* up = find(parent);
        const std::string bone = up ? up->bone : "";  // a copy: adding a part moves the parts
        Part& p = layer(bone, name, picture, f, dx, dy, 0, opacity);
        p.parent = parent;
        return p;
    }

  private:
    const Part* find(const std::string& name) const {
        for (const auto& p : rig_.parts)
            if (p.name == name && p.parent.empty()) return &p;
        return nullptr;
    }
    Rig& rig_;
    std::string dir_;
};

}  // namespace assetgen
