// Turns the builders' tree into the JSON document of src/platform/scenefile/FORMAT.md.

#include <jansson.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "scenekit/scenekit.h"

namespace scenekit {
namespace {

using JsonPtr = std::unique_ptr<json_t, decltype(&json_decref)>;

// The returned string becomes the node's "type" in the document. The switch has no default, so a
// compiler can warn when a new type lacks a case.
const char* typeName(NodeBuilder::Type t) {
    switch (t) {
        case NodeBuilder::Type::Node:
            return "node";
        case NodeBuilder::Type::Sprite:
            return "sprite";
        case NodeBuilder::Type::Emitter:
            return "emitter";
        case NodeBuilder::Type::File:
            return "file";
    }
    return "node";
}

// Gives the track's "property" name, which toJson also quotes in its error message.
const char* propName(Prop p) {
    switch (p) {
        case Prop::Position:
            return "position";
        case Prop::Scale:
            return "scale";
        case Prop::Rotation:
            return "rotation";
        case Prop::Opacity:
            return "opacity";
        case Prop::Visible:
            return "visible";
        case Prop::Color:
            return "color";
        case Prop::Picture:
            return "picture";
    }
    return "position";
}

const char* easeName(Ease e) {
    switch (e) {
        case Ease::Linear:
            return "linear";
        case Ease::Hold:
            return "hold";
        case Ease::QuadIn:
            return "quadIn";
        case Ease::QuadOut:
            return "quadOut";
        case Ease::QuadInOut:
            return "quadInOut";
        case Ease::CubicIn:
            return "cubicIn";
        case Ease::CubicOut:
            return "cubicOut";
        case Ease::CubicInOut:
            return "cubicInOut";
        case Ease::SineIn:
            return "sineIn";
        case Ease::SineOut:
            return "sineOut";
        case Ease::SineInOut:
            return "sineInOut";
        case Ease::BackIn:
            return "backIn";
        case Ease::BackOut:
            return "backOut";
        case Ease::BackInOut:
            return "backInOut";
    }
    return "linear";
}

// Whole numbers are written as integers and others with 9 digits (all a float holds), so
// that the files stay short and readable.
json_t* number(double v) {
    // Below 1e15 a double holds each whole number exactly and fits json_int_t, so the cast loses
    // nothing: 40.0 is written as 40, while 0.5 falls through to json_real.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        return json_integer(static_cast<json_int_t>(v));
    }
    return json_real(v);
}

// The "o" format hands both numbers to the new array without an extra reference, so the caller
// owns just the array and must pass it on or release it.
json_t* pair(double a, double b) {
    return json_pack("[oo]", number(a), number(b));
}

}  // namespace

// Reads the builders' private fields (a friend of NodeBuilder).
struct NodeWriter {
    // Returns a new reference to the node with its whole subtree. The caller takes it over, as
    // toJson does by storing it with a "_new" call.
    static json_t* write(const NodeBuilder& n);
};

// The node is moved into the deque while it is still childless, so no child's parent_ can point at
// the temporary. From then on it stays at its address, which its children and the caller's
// references rely on.
NodeBuilder& NodeBuilder::add(Type type, const std::string& name) {
    children_.push_back(NodeBuilder(type, name, this));
    return children_.back();
}
NodeBuilder& NodeBuilder::node(const std::string& name) {
    return add(Type::Node, name);
}
// The picture goes into file_, the field that emitter() and embed() fill too; the node's type
// decides later under which key it is written.
NodeBuilder& NodeBuilder::sprite(const std::string& name, const std::string& picture) {
    auto& c = add(Type::Sprite, name);
    c.file_ = picture;
    return c;
}
NodeBuilder& NodeBuilder::emitter(const std::string& name, const std::string& particleFile) {
    auto& c = add(Type::Emitter, name);
    c.file_ = particleFile;
    return c;
}
NodeBuilder& NodeBuilder::embed(const std::string& name, const std::string& sceneFile) {
    auto& c = add(Type::File, name);
    c.file_ = sceneFile;
    return c;
}

// Like the other setters of optional fields, this marks the value as set. A field never set is
// left out of the document, and a second call replaces the first value.
NodeBuilder& NodeBuilder::at(double x, double y) {
    position_ = {x, y};
    return *this;
}
NodeBuilder& NodeBuilder::anchor(double x, double y) {
    anchor_ = {x, y};
    return *this;
}
NodeBuilder& NodeBuilder::size(double w, double h) {
    size_ = {w, h};
    return *this;
}
NodeBuilder& NodeBuilder::scale(double sx, double sy) {
    scale_ = {sx, sy};
    return *this;
}
NodeBuilder& NodeBuilder::rotation(double d) {
    rotation_ = d;
    return *this;
}
NodeBuilder& NodeBuilder::visible(bool v) {
    visible_ = v;
    return *this;
}
NodeBuilder& NodeBuilder::opacity(double o) {
    opacity_ = o;
    return *this;
}
// The vector gets exactly three entries here, and NodeWriter::write indexes all three without
// checking its size.
NodeBuilder& NodeBuilder::color(double r, double g, double b) {
    color_ = std::vector<double>{r, g, b};
    return *this;
}
NodeBuilder& NodeBuilder::z(int localZ) {
    z_ = localZ;
    return *this;
}
NodeBuilder& NodeBuilder::globalZ(double g) {
    globalZ_ = g;
    return *this;
}
NodeBuilder& NodeBuilder::tag(int t) {
    tag_ = t;
    return *this;
}
NodeBuilder& NodeBuilder::blend(Blend b) {
    blend_ = b;
    return *this;
}
// Replaces the name given when the node was made. As file_ is shared, it comes out as "picture"
// for a sprite only, and a plain node does not write it at all.
NodeBuilder& NodeBuilder::picture(const std::string& file) {
    file_ = file;
    return *this;
}

// Goes down one level per path part: "popup/Text" picks the child "popup" of this node, then its
// child "Text". This node's own name is not part of the path.
NodeBuilder* NodeBuilder::find(const std::string& namePath) {
    NodeBuilder* at = this;
    size_t pos = 0;
    // A part without a match sets at to null, which ends the loop and is the result. An empty
    // path, or the end of "a/", gives an empty part and so looks for a child with an empty name.
    while (at && pos <= namePath.size()) {
        size_t slash = namePath.find('/', pos);
        std::string part =
            namePath.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        NodeBuilder* next = nullptr;
        // Among siblings with the same name, the one added first wins.
        for (auto& c : at->children_) {
            if (c.name_ == part) {
                next = &c;
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return at;
}

// Assigns to out only on success, so after a failure the caller's string is unchanged. Passing no
// error string merely drops the message.
bool SceneBuilder::toJson(std::string& out, std::string* error) const {
    // Owns the whole tree. Each object or array below is attached to its parent before it is
    // filled, so the early return for a bad key releases everything built so far.
    JsonPtr doc(json_object(), json_decref);
    json_object_set_new(doc.get(), "format", json_string("loom-scene"));
    json_object_set_new(doc.get(), "version", json_integer(1));
    // Without a call to root() the document has no "root" entry, and the timeline is still
    // written.
    if (!rootHolder_.empty())
        json_object_set_new(doc.get(), "root", NodeWriter::write(rootHolder_.front()));

    json_t* timeline = json_object();
    // The document now owns the timeline; the raw pointer is only borrowed and stays usable while
    // doc lives.
    json_object_set_new(doc.get(), "timeline", timeline);
    json_object_set_new(timeline, "fps", json_integer(fps_));
    json_t* anims = json_array();
    json_object_set_new(timeline, "animations", anims);
    // An animation contributes just its name and frame range. Its keys were passed to the owner
    // and are written with the tracks.
    for (const auto& a : animations_) {
        json_array_append_new(anims, json_pack("{s:s,s:i,s:i}", "name", a.name_.c_str(), "start",
                                               a.start_, "end", a.end_));
    }
    json_t* tracks = json_array();
    json_object_set_new(timeline, "tracks", tracks);
    // Tracks come out in the order of their first key, and keys in the order they were added.
    // Nothing is sorted or merged: "TextAni" adds frame 160 of "popup/Text" twice, and both keys
    // are written.
    for (const auto& [id, keys] : tracks_) {
        const auto& [path, prop] = id;
        json_t* track = json_object();
        json_array_append_new(tracks, track);
        json_object_set_new(track, "node", json_string(path.c_str()));
        json_object_set_new(track, "property", json_string(propName(prop)));
        json_t* jkeys = json_array();
        json_object_set_new(track, "keys", jkeys);
        for (const auto& k : keys) {
            using K = Value::Kind;
            // The property alone decides the shape. Scale needs a pair, so a plain 0.5 is refused
            // and xy(0.5, 0.5) is accepted; Visible needs true or false, as the int 1 counts as a
            // number.
            K want = K::Number;
            switch (prop) {
                case Prop::Position:
                case Prop::Scale:
                    want = K::Pair;
                    break;
                case Prop::Rotation:
                case Prop::Opacity:
                    want = K::Number;
                    break;
                case Prop::Visible:
                    want = K::Flag;
                    break;
                case Prop::Color:
                    want = K::Triple;
                    break;
                case Prop::Picture:
                    want = K::Text;
                    break;
            }
            // The first mismatch stops the whole document, so one bad key means no output. The
            // check must precede the switch below, which reads the fields that belong to the
            // wanted shape.
            if (k.value.kind != want) {
                if (error) {
                    *error = "key of \"" + path + "\" " + propName(prop) + " at frame " +
                             std::to_string(k.frame) + " has a value of the wrong shape";
                }
                return false;
            }
            json_t* v = nullptr;
            switch (want) {
                case K::Number:
                    v = number(k.value.v[0]);
                    break;
                case K::Pair:
                    v = pair(k.value.v[0], k.value.v[1]);
                    break;
                case K::Triple:
                    v = json_pack("[ooo]", number(k.value.v[0]), number(k.value.v[1]),
                                  number(k.value.v[2]));
                    break;
                case K::Flag:
                    v = json_boolean(k.value.flag);
                    break;
                case K::Text:
                    v = json_string(k.value.text.c_str());
                    break;
            }
            // A key is an array of frame and value, and "o" gives v to it. The cast matches the
            // width that "I" reads from the variable arguments.
            json_t* jk = json_pack("[Io]", static_cast<json_int_t>(k.frame), v);
            // Linear is left out to keep keys short. In "exitMenu" the first key becomes
            // [0,[480,1000],"backOut"] and the last one [54,[480,1000]].
            if (k.ease != Ease::Linear) json_array_append_new(jk, json_string(easeName(k.ease)));
            json_array_append_new(jkeys, jk);
        }
    }
    // Keeping insertion order makes the same builder calls give the same text.
    char* text = json_dumps(doc.get(), JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(9));
    if (!text) {
        if (error) *error = "could not serialise the document";
        return false;
    }
    out = text;
    // json_dumps hands over an allocated buffer, so it is freed once out has its copy.
    std::free(text);
    return true;
}

// Builds the node's object first and then recurses into the children, so the depth of the
// recursion is that of the tree.
json_t* NodeWriter::write(const NodeBuilder& n) {
    json_t* o = json_object();
    json_object_set_new(o, "type", json_string(typeName(n.type_)));
    json_object_set_new(o, "name", json_string(n.name_.c_str()));
    if (n.tag_) json_object_set_new(o, "tag", json_integer(*n.tag_));
    if (n.position_)
        json_object_set_new(o, "position", pair(n.position_->first, n.position_->second));
    if (n.anchor_) json_object_set_new(o, "anchor", pair(n.anchor_->first, n.anchor_->second));
    if (n.size_) json_object_set_new(o, "size", pair(n.size_->first, n.size_->second));
    if (n.scale_) json_object_set_new(o, "scale", pair(n.scale_->first, n.scale_->second));
    if (n.rotation_) json_object_set_new(o, "rotation", number(*n.rotation_));
    // The test asks whether a value was set, not whether it is true, so visible(false) is written
    // as false. In the same way a rotation or tag of 0 is kept.
    if (n.visible_) json_object_set_new(o, "visible", json_boolean(*n.visible_));
    if (n.opacity_) json_object_set_new(o, "opacity", number(*n.opacity_));
    if (n.color_) {
        const auto& c = *n.color_;
        json_object_set_new(o, "color",
                            json_pack("[ooo]", number(c[0]), number(c[1]), number(c[2])));
    }
    if (n.z_) json_object_set_new(o, "z", json_integer(*n.z_));
    if (n.globalZ_) json_object_set_new(o, "globalZ", number(*n.globalZ_));
    if (n.blend_) {
        json_object_set_new(o, "blend",
                            json_string(*n.blend_ == Blend::Additive ? "additive" : "normal"));
    }
    // file_ is written under the key that suits the type.
    switch (n.type_) {
        case NodeBuilder::Type::Sprite:
            json_object_set_new(o, "picture", json_string(n.file_.c_str()));
            break;
        case NodeBuilder::Type::Emitter:
            json_object_set_new(o, "particles", json_string(n.file_.c_str()));
            break;
        case NodeBuilder::Type::File:
            json_object_set_new(o, "file", json_string(n.file_.c_str()));
            break;
        case NodeBuilder::Type::Node:
            break;
    }
    // A leaf gets no "children" entry. Otherwise the order of adding is kept, which the screens
    // use to put one node over another.
    if (!n.children_.empty()) {
        json_t* kids = json_array();
        for (const auto& c : n.children_) json_array_append_new(kids, write(c));
        json_object_set_new(o, "children", kids);
    }
    return o;
}

SceneBuilder::SceneBuilder() = default;

// rootHolder_ holds one node at most, so references from earlier calls stay good. The name is set
// on each call: a later root() without an argument renames the node to "root".
NodeBuilder& SceneBuilder::root(const std::string& name) {
    if (rootHolder_.empty()) {
        rootHolder_.push_back(NodeBuilder(NodeBuilder::Type::Node, name, nullptr));
    }
    rootHolder_.front().name_ = name;
    return rootHolder_.front();
}

SceneBuilder& SceneBuilder::fps(int framesPerSecond) {
    fps_ = framesPerSecond;
    return *this;
}

// The helper stores a pointer to this builder and must not outlive it. The deque keeps earlier
// helpers in place, so a caller can hold several at once.
AnimationBuilder& SceneBuilder::animation(const std::string& name, int startFrame, int endFrame) {
    animations_.push_back(AnimationBuilder(this, name, startFrame, endFrame));
    return animations_.back();
}

// Accepts any path and value: the shape is checked in toJson, and the path is not compared with
// the node tree.
SceneBuilder& SceneBuilder::key(const std::string& nodePath, Prop prop, int frame,
                                const Value& value, Ease ease) {
    auto id = std::make_pair(nodePath, prop);
    auto it = trackIndex_.find(id);
    if (it == trackIndex_.end()) {
        // The index is the size before the push below, which makes it the new track's position;
        // these two steps must stay together. The map finds a track quickly, while the vector
        // keeps their order.
        it = trackIndex_.emplace(id, tracks_.size()).first;
        tracks_.push_back({id, {}});
    }
    // Keys of one node and property share a track whichever animation adds them: the three
    // position keys of "text" in "exitMenu" end up in one list.
    tracks_[it->second].second.push_back(Key{frame, value, ease});
    ++keyCount_;
    return *this;
}

// The text is completed before any file is touched, so a key of the wrong shape leaves an existing
// file as it was.
bool SceneBuilder::write(const std::string& path) const {
    std::string text, error;
    if (!toJson(text, &error)) {
        std::fprintf(stderr, "scenekit: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return writeFileWhole(path, text);
}

// Passes the key on unchanged, without comparing the frame with start_ and end_.
AnimationBuilder& AnimationBuilder::key(const std::string& nodePath, Prop prop, int frame,
                                        const Value& value, Ease ease) {
    owner_->key(nodePath, prop, frame, value, ease);
    return *this;
}

// With a start of 100, an offset of 30 gives the key at frame 130.
AnimationBuilder& AnimationBuilder::keyAt(const std::string& nodePath, Prop prop, int offset,
                                          const Value& value, Ease ease) {
    return key(nodePath, prop, start_ + offset, value, ease);
}

}  // namespace scenekit
