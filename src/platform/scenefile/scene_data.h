#pragma once
// A scene file parsed into plain data (see FORMAT.md). These are templates: loading a file
// turns them into live nodes, and the parsed data is cached and shared between loads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"

namespace loom::scenefile {

enum class NodeKind : std::uint8_t { Plain, Sprite, Emitter, Embed };

struct Rgb {
    float r = 255, g = 255, b = 255;  // 0..255
    bool operator==(const Rgb&) const = default;
};

struct NodeTemplate {
    NodeKind kind = NodeKind::Plain;
    std::string name;
    int tag = -1;
    Point position;
    Point anchor;
    Size size;
    bool hasSize = false;  // a sprite without a size takes its picture's
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees clockwise
    bool visible = true;
    float opacity = 255;
    Rgb color;
    int localZ = 0;
    float globalZ = 0;
    BlendMode blend = BlendMode::Normal;
    std::string file;  // picture, particle file or embedded scene file, by kind
    std::vector<NodeTemplate> children;
};

enum class TrackProperty : std::uint8_t {
    Position,
    Scale,
    Rotation,
    Opacity,
    Visible,
    Color,
    Picture
};

enum class Ease : std::uint8_t {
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

struct Keyframe {
    int frame = 0;
    float v[3] = {0, 0, 0};  // number / pair / colour, by property
    bool flag = false;       // visible
    std::string text;        // picture
    Ease ease = Ease::Linear;
};

struct Track {
    std::string nodePath;  // below the node the timeline is attached to; "" = that node
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by frame, one per frame
};

struct Animation {
    std::string name;
    int start = 0, end = 0;
};

struct TimelineData {
    int fps = 60;
    std::vector<Animation> animations;
    std::vector<Track> tracks;

    const Animation* find(const std::string& name) const {
        for (const auto& a : animations) {
            if (a.name == name) return &a;
        }
        return nullptr;
    }
};

struct SceneData {
    std::string file;  // the name it was asked for, for log lines and the source-file tag
    NodeTemplate root;
    TimelineData timeline;
    size_t nodeCount = 0;  // this file's own nodes (embedded files not counted)
};

using SceneDataRef = std::shared_ptr<const SceneData>;

}  // namespace loom::scenefile
