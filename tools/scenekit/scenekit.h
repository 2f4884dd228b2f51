#pragma once
// Builders for the game's data files: scene files (node tree + timeline, see
// src/platform/scenefile/FORMAT.md) and particle files (src/platform/particles/FORMAT.md).
// The data-file generator writes hundreds of nodes with these, so every setter returns the
// builder for chaining:
//
//   scenekit::SceneBuilder b;
//   auto& root = b.root("root").size(960, 640);
//   root.sprite("home", "home.png").at(40, 40);
//   auto& bar = root.node("bar").at(480, 600);
//   bar.sprite("inner", "bar_inner.png").anchor(0, 0.5);
//   b.animation("ButtonCome", 0, 70)
//       .key("home", Prop::Position, 0, scenekit::xy(40, -80), Ease::CubicInOut)
//       .key("home", Prop::Position, 70, scenekit::xy(40, 40));
//   b.write("out/selection1.csb");
//
// Keys belong to the file's one timeline; animation(...) names a frame range and hands back
// a helper whose key(...) calls add keys to the timeline (frames are absolute).

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenekit {

enum class Prop { Position, Scale, Rotation, Opacity, Visible, Color, Picture };

enum class Ease {
    Linear,
    Hold,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
};

enum class Blend { Normal, Additive };

// A key's value: one number, a pair, a colour, a flag or a picture name.
struct Value {
    enum class Kind { Number, Pair, Triple, Flag, Text } kind = Kind::Number;
    double v[3] = {0, 0, 0};
    bool flag = false;
    std::string text;

    Value() = default;
    Value(double n) : kind(Kind::Number), v{n, 0, 0} {}
    Value(int n) : kind(Kind::Number), v{double(n), 0, 0} {}
    Value(bool b) : kind(Kind::Flag), flag(b) {}
    Value(const char* s) : kind(Kind::Text), text(s) {}
    Value(std::string s) : kind(Kind::Text), text(std::move(s)) {}
};

inline Value xy(double x, double y) {
    Value val;
    val.kind = Value::Kind::Pair;
    val.v[0] = x;
    val.v[1] = y;
    return val;
}
inline Value rgb(double r, double g, double b) {
    Value val;
    val.kind = Value::Kind::Triple;
    val.v[0] = r;
    val.v[1] = g;
    val.v[2] = b;
    return val;
}

class NodeBuilder {
  public:
    enum class Type { Node, Sprite, Emitter, File };

    // Children; each returns the new child (references stay valid while the builder lives).
    NodeBuilder& node(const std::string& name);
    NodeBuilder& sprite(const std::string& name, const std::string& picture);
    NodeBuilder& emitter(const std::string& name, const std::string& particleFile);
    NodeBuilder& embed(const std::string& name, const std::string& sceneFile);

    NodeBuilder& at(double x, double y);
    NodeBuilder& anchor(double x, double y);
    NodeBuilder& size(double w, double h);
    NodeBuilder& scale(double s) { return scale(s, s); }
    NodeBuilder& scale(double sx, double sy);
    NodeBuilder& rotation(double degrees);
    NodeBuilder& visible(bool v);
    NodeBuilder& opacity(double o);  // 0..255
    NodeBuilder& color(double r, double g, double b);
    NodeBuilder& z(int localZ);
    NodeBuilder& globalZ(double g);
    NodeBuilder& tag(int t);
    NodeBuilder& blend(Blend b);
    NodeBuilder& picture(const std::string& file);

    // The node this one was made in (the root returns itself), for chaining back up.
    NodeBuilder& up() { return parent_ ? *parent_ : *this; }
    NodeBuilder* find(const std::string& namePath);  // below this node, "a/b"; null if none

    const std::string& name() const { return name_; }
    Type type() const { return type_; }

  private:
    friend class SceneBuilder;
    friend struct NodeWriter;
    NodeBuilder(Type type, std::string name, NodeBuilder* parent)
        : type_(type), name_(std::move(name)), parent_(parent) {}
    NodeBuilder& add(Type type, const std::string& name);

    Type type_;
    std::string name_;
    NodeBuilder* parent_;
    std::string file_;  // picture, particle file or embedded scene file
    std::optional<int> tag_, z_;
    std::optional<std::pair<double, double>> position_, anchor_, size_, scale_;
    std::optional<double> rotation_, opacity_, globalZ_;
    std::optional<bool> visible_;
    std::optional<std::vector<double>> color_;
    std::optional<Blend> blend_;
    std::deque<NodeBuilder> children_;  // deque: references to children survive more adds

  public:
    // Needed by std::deque; use node()/sprite()/... to make nodes.
    NodeBuilder(const NodeBuilder&) = delete;
    NodeBuilder& operator=(const NodeBuilder&) = delete;
    NodeBuilder(NodeBuilder&&) = default;
};

class SceneBuilder;

class AnimationBuilder {
  public:
    // Adds a key to the timeline at an absolute frame. The value's shape must suit the
    // property (pair for Position/Scale, number for Rotation/Opacity, flag for Visible,
    // colour for Color, text for Picture); a mismatch is reported by write().
    AnimationBuilder& key(const std::string& nodePath, Prop prop, int frame, const Value& value,
                          Ease ease = Ease::Linear);
    // The same key, with the frame counted from this animation's start.
    AnimationBuilder& keyAt(const std::string& nodePath, Prop prop, int offset, const Value& value,
                            Ease ease = Ease::Linear);
    int start() const { return start_; }
    int end() const { return end_; }

  private:
    friend class SceneBuilder;
    AnimationBuilder(SceneBuilder* owner, std::string name, int start, int end)
        : owner_(owner), name_(std::move(name)), start_(start), end_(end) {}
    SceneBuilder* owner_;
    std::string name_;
    int start_, end_;

  public:
    AnimationBuilder(AnimationBuilder&&) = default;
};

class SceneBuilder {
  public:
    SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // The root (made on first call; later calls rename it and hand back the same node).
    NodeBuilder& root(const std::string& name = "root");
    // Frames per second of the timeline (default 60).
    SceneBuilder& fps(int framesPerSecond);
    AnimationBuilder& animation(const std::string& name, int startFrame, int endFrame);
    // A key outside any animation (the timeline is one frame axis).
    SceneBuilder& key(const std::string& nodePath, Prop prop, int frame, const Value& value,
                      Ease ease = Ease::Linear);

    // The document as JSON text; false (with `error` set) if a key does not suit its property.
    bool toJson(std::string& out, std::string* error = nullptr) const;
    // Writes the document (creating missing folders); false with a message on stderr if it
    // cannot. The file is written whole through a temporary name.
    bool write(const std::string& path) const;

    size_t keyCount() const { return keyCount_; }

  private:
    friend class AnimationBuilder;
    struct Key {
        int frame;
        Value value;
        Ease ease;
    };
    std::deque<NodeBuilder> rootHolder_;
    int fps_ = 60;
    std::deque<AnimationBuilder> animations_;
    // (node path, property) -> keys, in insertion order of tracks.
    std::vector<std::pair<std::pair<std::string, Prop>, std::vector<Key>>> tracks_;
    std::map<std::pair<std::string, Prop>, size_t> trackIndex_;
    size_t keyCount_ = 0;
};

// A particle file. Fields left unset are not written (the loader's defaults apply).
struct ParticleBuilder {
    std::optional<int> capacity, seed;
    std::optional<double> rate, duration, life, lifeVar, speed, speedVar, angle, angleVar;
    std::optional<double> startSize, startSizeVar, endSize, endSizeVar;
    std::optional<std::pair<double, double>> gravity, positionVar;
    std::optional<std::vector<double>> startColor, startColorVar, endColor,
        endColorVar;  // RGBA 0..1
    std::optional<Blend> blend;
    std::optional<std::string> picture;
    std::optional<bool> freePositions;  // true: "free", false: "relative"

    std::string toXml() const;
    bool write(const std::string& path) const;
};

// Writes `text` to `path` whole (temporary file + rename), creating folders. Shared by both.
bool writeFileWhole(const std::string& path, const std::string& text);

}  // namespace scenekit
