// Turning templates into nodes. Embedded files are followed here with a stack of the files
// being built, so a file that embeds itself (directly or through others) is refused where
// the loop closes instead of recursing until the stack runs out.

#include "platform/scenefile/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/scene_cache.h"

namespace loom {
namespace {

using scenefile::NodeKind;
using scenefile::NodeTemplate;

// Clamped before rounding, so the narrowing to a byte cannot wrap; 127.5 becomes 128.
Color3 toColor3(const scenefile::Rgb& c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

struct Builder {
    const DataSources& sources;
    const scenefile::SceneLimits& limits;
    // Must not be empty while building, since file() reads its back for log lines.
    std::vector<std::string> fileStack;  // names being built, outermost first
    // Counts children over all files of this load. The outermost root is not counted, and an
    // embedded root takes the place of its embed node, which was counted as a child.
    size_t nodes = 0;
    bool overLimit = false;
    // Pictures by name for this one load: many sprites share a picture, and resolving a
    // name costs a look at the disk per search folder.
    std::unordered_map<std::string, ImageRef> pictures;

    const std::string& file() const { return fileStack.back(); }

    // The embed node's own placement and look win over the embedded root's.
    static void applyCommon(Node& n, const NodeTemplate& t) {
        // Every field is written, defaults too, so an embed node without a name clears the
        // embedded root's name. The local z is not here because add() takes it.
        n.setName(t.name);
        n.setTag(t.tag);
        n.setPosition(t.position);
        n.setAnchor(t.anchor);
        n.setScale(t.scaleX, t.scaleY);
        n.setRotation(t.rotation);
        n.setVisible(t.visible);
        n.setOpacity(static_cast<int>(std::lround(t.opacity)));
        n.setColor(toColor3(t.color));
        n.setGlobalZ(t.globalZ);
    }

    std::shared_ptr<Node> embed(const NodeTemplate& t, int embedDepth) {
        auto empty = [&] {
            auto n = std::make_shared<Node>();
            if (t.hasSize) n->setContentSize(t.size);
            return n;
        };
        if (t.file.empty()) {
            logf("scene file %s: embedded node \"%s\" names no file", file().c_str(),
                 t.name.c_str());
            return empty();
        }
        // Only files still open count, so the same file may be embedded twice side by side. If A
        // embeds B and B embeds A, the stack is [A, B] and the second A stops here. Names are
        // compared as written; a loop through different spellings ends at the depth limit below.
        if (std::find(fileStack.begin(), fileStack.end(), t.file) != fileStack.end()) {
            logf("scene file %s: embedding %s again makes a cycle; left empty", file().c_str(),
                 t.file.c_str());
            return empty();
        }
        if (embedDepth >= limits.maxEmbedDepth) {
            logf("scene file %s: files embedded too deeply at %s; left empty", file().c_str(),
                 t.file.c_str());
            return empty();
        }
        std::string error;
        auto data = scenefile::loadSceneData(t.file, sources, error, limits);
        if (!data) {
            logf("scene file %s: embedded file %s: %s", file().c_str(), t.file.c_str(),
                 error.c_str());
            return empty();
        }
        // Pushed for the length of the nested build only, so that its log lines name the embedded
        // file and its embeds are checked against it.
        fileStack.push_back(t.file);
        std::shared_ptr<Node> n = build(data->root, embedDepth + 1);
        fileStack.pop_back();
        n->setSourceFile(t.file);
        // A size on the embed node replaces the embedded root's; without one the root keeps its
        // own.
        if (t.hasSize) n->setContentSize(t.size);
        return n;
    }

    // Makes the node by kind, then sets the shared fields, then adds the children. Children get
    // the same embedDepth, as only embed() goes a file deeper.
    std::shared_ptr<Node> build(const NodeTemplate& t, int embedDepth) {
        std::shared_ptr<Node> n;
        switch (t.kind) {
            case NodeKind::Plain:
                n = std::make_shared<Node>();
                break;
            case NodeKind::Sprite: {
                auto s = std::make_shared<Sprite>();
                s->setBlend(t.blend);
                if (!t.file.empty()) {
                    auto known = pictures.find(t.file);
                    ImageRef img;
                    if (known != pictures.end()) {
                        img = known->second;
                    } else {
                        img = sources.picture(sources.fullPath(t.file));
                        // A failed lookup is kept as well, so a missing picture is searched for
                        // once per load but logged for each sprite that names it.
                        pictures.emplace(t.file, img);
                    }
                    if (img) {
                        s->setImage(img);
                    } else {
                        logf("scene file %s: picture missing: %s (node \"%s\")", file().c_str(),
                             t.file.c_str(), t.name.c_str());
                    }
                }
                n = s;
                break;
            }
            case NodeKind::Emitter:
                if (t.file.empty()) {
                    logf("scene file %s: emitter \"%s\" names no particle file", file().c_str(),
                         t.name.c_str());
                }
                n = ParticleEmitter::fromFile(t.file, sources);
                break;
            case NodeKind::Embed:
                n = embed(t, embedDepth);
                break;
        }
        // Comes after setImage so that the template's size has the last word. embed() has already
        // sized its own node.
        if (t.kind != NodeKind::Embed && t.hasSize) n->setContentSize(t.size);
        applyCommon(*n, t);
        for (const NodeTemplate& c : t.children) {
            // The count never goes down, so once it passes the limit each enclosing loop also
            // stops at its next child and the build unwinds with what it has.
            if (++nodes > limits.maxNodes) {
                if (!overLimit) {
                    logf(
                        "scene file %s: more than %zu nodes with embedded files; the rest left out",
                        fileStack.front().c_str(), limits.maxNodes);
                }
                overLimit = true;
                break;
            }
            n->add(build(c, embedDepth), c.localZ);
        }
        return n;
    }
};

}  // namespace

std::shared_ptr<Node> loadSceneTree(const std::string& file, const DataSources& sources,
                                    const scenefile::SceneLimits& limits) {
    std::string error;
    auto data = scenefile::loadSceneData(file, sources, error, limits);
    if (!data) {
        logf("scene file %s: %s", file.c_str(), error.c_str());
        auto empty = std::make_shared<Node>();
        empty->setSourceFile(file);
        return empty;
    }
    // The stack starts with the file itself, so a file that embeds itself directly is caught at
    // the first embed.
    Builder b{sources, limits, {file}, 0, false, {}};
    auto root = b.build(data->root, 0);
    root->setSourceFile(file);
    return root;
}

// Checks this one file under the default limits; embedded files and pictures are not opened. A
// good file is left in the cache for the load that follows.
bool sceneFileLoads(const std::string& file, const DataSources& sources) {
    std::string error;
    if (scenefile::loadSceneData(file, sources, error)) return true;
    logf("scene file %s: %s", file.c_str(), error.c_str());
    return false;
}

}  // namespace loom
