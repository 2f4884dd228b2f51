// 1. Parse the JSON with Jansson (with a size cap).
// 2. Check the envelope (format, version).
// 3. Walk the node tree into templates, checking every field's type and range.
// 4. Read the timeline: animations, then tracks with their keys (sorted, one per frame).
// Any wrong field rejects the whole file: a half-read scene would show the player nonsense.

#include "platform/scenefile/scene_parse.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace loom::scenefile {
namespace {

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

// Where in the document a value sits, e.g. "root/2/0.position". Built into text only when
// something is wrong: a file of thousands of keys must not pay for it when all is well.
struct Where {
    // Points at the caller's Where, which must outlive this one. Temporaries such as
    // here.field("children").at(i) last until the call they are passed to returns, which covers
    // the whole recursion below it.
    const Where* up = nullptr;
    const char* key = nullptr;  // a field, or null for an array index
    size_t index = 0;
    const std::string* name = nullptr;  // a node's name, when it has one

    Where field(const char* k) const { return {this, k, 0}; }
    Where at(size_t i) const { return {this, nullptr, i}; }
    std::string str() const {
        // Recurses to the top and appends on the way back. The position of the third child "hero"
        // under a root named "main" reads "root(main).children/2(hero).position".
        std::string s =
            !up ? (key ? key : "")
                : up->str() + (key ? std::string(".") + key : "/" + std::to_string(index));
        if (name && !name->empty()) s += "(" + *name + ")";
        return s;
    }
};

// Walks the borrowed JSON values and fills the templates. Each check returns false on the first
// problem and every caller passes that straight up, so error keeps the message of the place that
// failed.
struct Parser {
    const SceneLimits& limits;
    std::string& error;
    size_t nodes = 0;

    // Returns false so that a check can report and leave in one statement.
    bool fail(const Where& where, const std::string& what) {
        error = where.str() + ": " + what;
        return false;
    }

    // Takes integers and reals. A null v, which is what a lookup of a missing field gives, fails
    // the type check, so required fields need no test of their own. The range is checked as a
    // double, before narrowing to float.
    bool number(json_t* v, const Where& where, float lo, float hi, float& out) {
        if (!json_is_number(v)) return fail(where, "expected a number");
        double d = json_number_value(v);
        if (!std::isfinite(d) || d < lo || d > hi) return fail(where, "number out of range");
        out = static_cast<float>(d);
        return true;
    }

    // A real such as 3.0 is refused, as Jansson keeps it apart from the integer 3. lo and hi must
    // fit an int, because the range check is what makes the cast lossless.
    bool integer(json_t* v, const Where& where, long long lo, long long hi, int& out) {
        if (!json_is_integer(v)) return fail(where, "expected an integer");
        json_int_t i = json_integer_value(v);
        if (i < lo || i > hi) return fail(where, "integer out of range");
        out = static_cast<int>(i);
        return true;
    }

    // The length must be exactly n, and out must have room for n floats. On failure the earlier
    // elements may already be written.
    bool numbers(json_t* v, const Where& where, size_t n, float lo, float hi, float* out) {
        if (!json_is_array(v) || json_array_size(v) != n) {
            return fail(where, "expected an array of " + std::to_string(n) + " numbers");
        }
        for (size_t i = 0; i < n; ++i) {
            if (!number(json_array_get(v, i), where, lo, hi, out[i])) return false;
        }
        return true;
    }

    bool text(json_t* v, const Where& where, std::string& out) {
        if (!json_is_string(v)) return fail(where, "expected a string");
        out.assign(json_string_value(v), json_string_length(v));
        return true;
    }

    // Fills OUT from one object and recurses into its children. An absent field keeps the
    // template's default, while an explicit JSON null is a value of the wrong type and is refused.
    // Keys that are not looked up are ignored.
    bool node(json_t* j, const Where& where, int depth, NodeTemplate& out) {
        // The root has depth 0, so a limit of 2 allows root, children and grandchildren. Both
        // limits are checked before anything is read, which bounds the recursion.
        if (depth > limits.maxDepth) return fail(where, "nodes nested too deeply");
        if (++nodes > limits.maxNodes) return fail(where, "too many nodes");
        if (!json_is_object(j)) return fail(where, "a node must be an object");

        json_t* type = json_object_get(j, "type");
        std::string kind = "node";
        if (type && !text(type, where.field("type"), kind)) return false;
        if (kind == "node") {
            out.kind = NodeKind::Plain;
        } else if (kind == "sprite") {
            out.kind = NodeKind::Sprite;
        } else if (kind == "emitter") {
            out.kind = NodeKind::Emitter;
        } else if (kind == "file") {
            out.kind = NodeKind::Embed;
        } else {
            return fail(where.field("type"), "unknown node type \"" + kind + "\"");
        }
        // The default anchor depends on the type, so it is set after the type is known and before
        // the anchor field may replace it.
        bool centred = out.kind == NodeKind::Sprite || out.kind == NodeKind::Emitter;
        out.anchor = centred ? Point{0.5f, 0.5f} : Point{0, 0};

        const float c = limits.maxCoordinate;
        const float s = limits.maxScale;
        float p[3];
        json_t* v;
        // Read ahead of the other fields so that their errors can name the node. Until then errors
        // carry only the path.
        if ((v = json_object_get(j, "name")) && !text(v, where.field("name"), out.name))
            return false;
        Where here = where;
        // Points into OUT, which must stay where it is until this call ends; the children's vector
        // gets its full size before any child is read for that reason.
        here.name = &out.name;
        if ((v = json_object_get(j, "tag")) &&
            !integer(v, here.field("tag"), INT32_MIN, INT32_MAX, out.tag)) {
            return false;
        }
        if ((v = json_object_get(j, "position"))) {
            if (!numbers(v, here.field("position"), 2, -c, c, p)) return false;
            out.position = {p[0], p[1]};
        }
        // Anchors are fractions of the size, not coordinates, so they share the scale limit.
        if ((v = json_object_get(j, "anchor"))) {
            if (!numbers(v, here.field("anchor"), 2, -s, s, p)) return false;
            out.anchor = {p[0], p[1]};
        }
        if ((v = json_object_get(j, "size"))) {
            if (!numbers(v, here.field("size"), 2, 0, c, p)) return false;
            out.size = {p[0], p[1]};
            // Tells a size of [0, 0] written in the file from no size at all.
            out.hasSize = true;
        }
        if ((v = json_object_get(j, "scale"))) {
            if (!numbers(v, here.field("scale"), 2, -s, s, p)) return false;
            out.scaleX = p[0];
            out.scaleY = p[1];
        }
        if ((v = json_object_get(j, "rotation")) &&
            !number(v, here.field("rotation"), -c, c, out.rotation)) {
            return false;
        }
        // Only a JSON boolean will do; 0 and 1 are refused.
        if ((v = json_object_get(j, "visible"))) {
            if (!json_is_boolean(v)) return fail(here.field("visible"), "expected true or false");
            out.visible = json_is_true(v);
        }
        if ((v = json_object_get(j, "opacity")) &&
            !number(v, here.field("opacity"), 0, 255, out.opacity)) {
            return false;
        }
        if ((v = json_object_get(j, "color"))) {
            if (!numbers(v, here.field("color"), 3, 0, 255, p)) return false;
            out.color = {p[0], p[1], p[2]};
        }
        if ((v = json_object_get(j, "z")) &&
            !integer(v, here.field("z"), -1000000, 1000000, out.localZ)) {
            return false;
        }
        if ((v = json_object_get(j, "globalZ")) &&
            !number(v, here.field("globalZ"), -c, c, out.globalZ)) {
            return false;
        }
        if ((v = json_object_get(j, "blend"))) {
            std::string b;
            if (!text(v, here.field("blend"), b)) return false;
            if (b == "normal") {
                out.blend = BlendMode::Normal;
            } else if (b == "additive") {
                out.blend = BlendMode::Additive;
            } else {
                return fail(here.field("blend"), "unknown blend \"" + b + "\"");
            }
        }
        // Each type keeps its file name under a different key, and all of them land in out.file. A
        // plain node has none.
        const char* fileKey = nullptr;
        switch (out.kind) {
            case NodeKind::Sprite:
                fileKey = "picture";
                break;
            case NodeKind::Emitter:
                fileKey = "particles";
                break;
            case NodeKind::Embed:
                fileKey = "file";
                break;
            case NodeKind::Plain:
                break;
        }
        // A missing name is accepted here. The loader deals with the empty string when it builds
        // the node.
        if (fileKey && (v = json_object_get(j, fileKey)) &&
            !text(v, here.field(fileKey), out.file)) {
            return false;
        }
        if ((v = json_object_get(j, "children"))) {
            if (!json_is_array(v)) return fail(here.field("children"), "expected an array");
            // Sized once, up front: each child is parsed in place, and growing the vector during
            // the loop would move nodes that error paths point into.
            out.children.resize(json_array_size(v));
            for (size_t i = 0; i < out.children.size(); ++i) {
                if (!node(json_array_get(v, i), here.field("children").at(i), depth + 1,
                          out.children[i])) {
                    return false;
                }
            }
        }
        return true;
    }

    // The property decides both the JSON type and the slot: pairs and colours fill k.v from the
    // front, single numbers use k.v[0], visible uses the flag and pictures the text. The ranges
    // match those of the same fields in node().
    bool keyValue(json_t* v, const Where& where, TrackProperty prop, Keyframe& k) {
        const float c = limits.maxCoordinate;
        switch (prop) {
            case TrackProperty::Position:
                return numbers(v, where, 2, -c, c, k.v);
            case TrackProperty::Scale:
                return numbers(v, where, 2, -limits.maxScale, limits.maxScale, k.v);
            case TrackProperty::Rotation:
                return number(v, where, -c, c, k.v[0]);
            case TrackProperty::Opacity:
                return number(v, where, 0, 255, k.v[0]);
            case TrackProperty::Color:
                return numbers(v, where, 3, 0, 255, k.v);
            case TrackProperty::Visible:
                if (!json_is_boolean(v)) return fail(where, "expected true or false");
                k.flag = json_is_true(v);
                return true;
            case TrackProperty::Picture:
                return text(v, where, k.text);
        }
        return false;
    }

    // Reads fps, animations and tracks, each of them optional. Node paths are taken as text and
    // not looked up in the tree.
    bool timeline(json_t* j, TimelineData& out) {
        // Starts a path of its own, so errors here begin with "timeline" and not with "root".
        const Where tl{nullptr, "timeline"};
        if (!json_is_object(j)) return fail(tl, "expected an object");
        json_t* v;
        if ((v = json_object_get(j, "fps")) && !integer(v, tl.field("fps"), 1, 240, out.fps)) {
            return false;
        }
        if ((v = json_object_get(j, "animations"))) {
            const Where list = tl.field("animations");
            if (!json_is_array(v)) return fail(list, "expected an array");
            for (size_t i = 0; i < json_array_size(v); ++i) {
                json_t* a = json_array_get(v, i);
                const Where where = list.at(i);
                if (!json_is_object(a)) return fail(where, "expected an object");
                Animation anim;
                // Name, start and end are all required: a missing one arrives as null and fails
                // its type check.
                if (!text(json_object_get(a, "name"), where.field("name"), anim.name)) return false;
                if (!integer(json_object_get(a, "start"), where.field("start"), 0, limits.maxFrame,
                             anim.start) ||
                    !integer(json_object_get(a, "end"), where.field("end"), 0, limits.maxFrame,
                             anim.end)) {
                    return false;
                }
                // start and end may be equal, which gives an animation of a single frame.
                if (anim.end < anim.start) return fail(where, "end before start");
                // Of animations with the same name the first is kept, though later ones must still
                // be well formed. find() would return the first in any case.
                if (!out.find(anim.name)) out.animations.push_back(std::move(anim));
            }
        }
        if ((v = json_object_get(j, "tracks"))) {
            const Where list = tl.field("tracks");
            if (!json_is_array(v)) return fail(list, "expected an array");
            // Counts keys over all tracks, so the limit holds for the whole timeline and cannot be
            // passed by spreading keys over many tracks.
            size_t keyCount = 0;
            out.tracks.resize(json_array_size(v));
            for (size_t i = 0; i < out.tracks.size(); ++i) {
                json_t* t = json_array_get(v, i);
                const Where where = list.at(i);
                if (!json_is_object(t)) return fail(where, "expected an object");
                Track& track = out.tracks[i];
                std::string prop;
                // Both are required, but an empty node string is valid and means the node the
                // timeline is attached to.
                if (!text(json_object_get(t, "node"), where.field("node"), track.nodePath) ||
                    !text(json_object_get(t, "property"), where.field("property"), prop)) {
                    return false;
                }
                static const std::pair<const char*, TrackProperty> kProps[] = {
                    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
                    {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
                    {"visible", TrackProperty::Visible},   {"color", TrackProperty::Color},
                    {"picture", TrackProperty::Picture}};
                auto found = std::find_if(std::begin(kProps), std::end(kProps),
                                          [&](const auto& p) { return prop == p.first; });
                if (found == std::end(kProps)) {
                    return fail(where.field("property"), "unknown property \"" + prop + "\"");
                }
                // Has to be set before the keys are read, since keyframe() checks each value
                // against it.
                track.property = found->second;
                json_t* keys = json_object_get(t, "keys");
                const Where keysAt = where.field("keys");
                if (!json_is_array(keys)) return fail(keysAt, "expected an array");
                // Added up and checked before the reserve, so a track over the limit is refused
                // before memory is set aside for its keys.
                keyCount += json_array_size(keys);
                if (keyCount > limits.maxKeys) return fail(where, "too many keys");
                track.keys.reserve(json_array_size(keys));
                bool sorted = true;
                for (size_t k = 0; k < json_array_size(keys); ++k) {
                    Keyframe key;
                    if (!keyframe(json_array_get(keys, k), keysAt.at(k), track.property, key)) {
                        return false;
                    }
                    // Equal frames count as unsorted too: 0, 10, 10 goes through sortKeys, which
                    // drops the duplicate. Strictly rising frames, the usual case, skip the sort
                    // and its copy.
                    if (!track.keys.empty() && key.frame <= track.keys.back().frame) sorted = false;
                    track.keys.push_back(std::move(key));
                }
                if (!sorted) sortKeys(track.keys);
            }
        }
        return true;
    }

    // [frame, value] or [frame, value, "ease"].
    bool keyframe(json_t* jk, const Where& where, TrackProperty prop, Keyframe& key) {
        // Jansson gives size 0 for anything that is not an array, so asking before the type check
        // does no harm.
        size_t n = json_array_size(jk);
        if (!json_is_array(jk) || n < 2 || n > 3) {
            return fail(where, "a key must be [frame, value] or [frame, value, ease]");
        }
        if (!integer(json_array_get(jk, 0), where.at(0), 0, limits.maxFrame, key.frame) ||
            !keyValue(json_array_get(jk, 1), where.at(1), prop, key)) {
            return false;
        }
        // Without a third element the key keeps the linear default.
        if (n == 3) {
            std::string name;
            if (!text(json_array_get(jk, 2), where.at(2), name)) return false;
            if (!easeFromName(name, key.ease)) {
                return fail(where.at(2), "unknown ease \"" + name + "\"");
            }
        }
        return true;
    }

    // Sorted by frame; of keys on the same frame the last one written wins.
    static void sortKeys(std::vector<Keyframe>& keys) {
        // The sort must be stable so that keys on one frame stay in file order for the loop below.
        // Frames 10 (a), 0 (b), 10 (c) sort to b, a, c; then c overwrites a, leaving b, c.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        std::vector<Keyframe> unique;
        unique.reserve(keys.size());
        for (auto& key : keys) {
            if (!unique.empty() && unique.back().frame == key.frame) {
                unique.back() = std::move(key);
            } else {
                unique.push_back(std::move(key));
            }
        }
        keys = std::move(unique);
    }

    // Matches the exact spelling, case included. OUT is left alone when the name is unknown.
    static bool easeFromName(const std::string& name, Ease& out) {
        static const std::pair<const char*, Ease> kEases[] = {
            {"linear", Ease::Linear},       {"hold", Ease::Hold},
            {"quadIn", Ease::QuadIn},       {"quadOut", Ease::QuadOut},
            {"quadInOut", Ease::QuadInOut}, {"cubicIn", Ease::CubicIn},
            {"cubicOut", Ease::CubicOut},   {"cubicInOut", Ease::CubicInOut},
            {"sineIn", Ease::SineIn},       {"sineOut", Ease::SineOut},
            {"sineInOut", Ease::SineInOut}, {"backIn", Ease::BackIn},
            {"backOut", Ease::BackOut},     {"backInOut", Ease::BackInOut}};
        for (const auto& [n, e] : kEases) {
            if (name == n) {
                out = e;
                return true;
            }
        }
        return false;
    }
};

}  // namespace

// Checks run from the outside in: size, JSON, format, version, root, timeline. Each failure puts
// its reason in WHY and returns null, and the half-filled data is dropped with its pointer.
SceneDataRef parseScene(std::string_view text, const std::string& file, std::string& why,
                        const SceneLimits& limits) {
    // Checked here as well as when the file is read, as this function can be handed text from
    // anywhere.
    if (text.size() > limits.maxFileBytes) {
        why = "file too large (" + std::to_string(text.size()) + " bytes)";
        return nullptr;
    }
    json_error_t jerr;
    // A field written twice in one object is an error instead of the last one silently winning.
    // doc owns the whole tree and frees it on every return; all other json_t pointers here are
    // borrowed from it and must not outlive it.
    JsonPtr doc(json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES, &jerr), json_decref);
    if (!doc) {
        why = "not JSON (line " + std::to_string(jerr.line) + ": " + jerr.text + ")";
        return nullptr;
    }
    if (!json_is_object(doc.get())) {
        why = "not a scene file (the document is not an object)";
        return nullptr;
    }
    json_t* format = json_object_get(doc.get(), "format");
    if (!json_is_string(format) || std::string_view(json_string_value(format)) != "loom-scene") {
        why = "not a scene file (format is not \"loom-scene\")";
        return nullptr;
    }
    json_t* version = json_object_get(doc.get(), "version");
    // The number must be the integer 1; 1.0 and "1" are refused.
    if (!json_is_integer(version) || json_integer_value(version) != 1) {
        why = "unsupported version (expected 1)";
        return nullptr;
    }
    auto data = std::make_shared<SceneData>();
    data->file = file;
    // The parser writes its errors straight into WHY, so the failing returns below have nothing to
    // add.
    Parser p{limits, why};
    json_t* root = json_object_get(doc.get(), "root");
    if (!root) {
        why = "no root node";
        return nullptr;
    }
    if (!p.node(root, Where{nullptr, "root"}, 0, data->root)) return nullptr;
    // Includes the root; an embed node counts as one, whatever its file holds.
    data->nodeCount = p.nodes;
    // A file without a timeline is valid and keeps the defaults: 60 fps, no animations and no
    // tracks.
    if (json_t* tl = json_object_get(doc.get(), "timeline")) {
        if (!p.timeline(tl, data->timeline)) return nullptr;
    }
    // Becomes a pointer to const on return, so those who share the data cannot change it through
    // that pointer.
    return data;
}

}  // namespace loom::scenefile
