#include "platform/scenefile/timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/sprite.h"
#include "platform/scenefile/ease.h"
#include "platform/scenefile/scene_cache.h"

namespace loom {
namespace {

using scenefile::Keyframe;
using scenefile::TrackProperty;

// Accumulated float steps land a hair off whole frames; closer than this counts as on it,
// so an animation of 70 frames ends on the 35th step at 30 a second, not the 36th.
constexpr double kFrameSnap = 1e-4;

double snap(double frame) {
    double r = std::round(frame);
    return std::fabs(frame - r) < kFrameSnap ? r : frame;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
}

}  // namespace

Timeline::Timeline(scenefile::SceneDataRef data, DataSources sources)
    : data_(std::move(data)), sources_(std::move(sources)) {
    if (!data_) data_ = std::make_shared<scenefile::SceneData>();
}

double Timeline::animationSeconds(const std::string& name) const {
    const auto* a = data_->timeline.find(name);
    return a ? static_cast<double>(a->end - a->start) / fps() : 0;
}

bool Timeline::play(const std::string& animation, bool loop) {
    const auto* a = data_->timeline.find(animation);
    if (!a) {
        logf("timeline of %s: no animation \"%s\"", data_->file.c_str(), animation.c_str());
        return false;
    }
    current_ = a->name;
    start_ = a->start;
    end_ = a->end;
    frame_ = a->start;
    loop_ = loop;
    playing_ = true;
    hasFrame_ = true;
    holding_ = false;
    markTracksInPlay();
    apply();
    return true;
}

void Timeline::holdAt(int frame) {
    frame_ = std::max(0, frame);
    playing_ = false;
    hasFrame_ = true;
    holding_ = true;
    markTracksInPlay();
    apply();
}

void Timeline::pause() {
    playing_ = false;
}

void Timeline::resume() {
    if (!current_.empty()) playing_ = true;
}

void Timeline::start(Node& target) {
    Action::start(target);
    bind(target);
    if (hasFrame_) apply();
}

void Timeline::bind(Node& target) {
    bindings_.clear();
    bindings_.reserve(data_->timeline.tracks.size());
    for (const auto& track : data_->timeline.tracks) {
        Binding b;
        b.track = &track;
        Node* n = track.nodePath.empty() ? &target : target.findPath(track.nodePath);
        if (n) {
            b.node = n;
            b.bound = true;
        } else {
            logf("timeline of %s: no node \"%s\" below \"%s\"", data_->file.c_str(),
                 track.nodePath.c_str(), target.name().c_str());
        }
        if (track.property == TrackProperty::Picture) {
            // Asked for now, so that they are decoded in the background long before their
            // keys come up: a key change never waits for a decode.
            b.pictures.resize(track.keys.size());
            if (n && dynamic_cast<Sprite*>(n)) {
                for (size_t k = 0; k < track.keys.size(); ++k)
                    if (!track.keys[k].text.empty())
                        b.pictures[k] = sources_.picture(sources_.fullPath(track.keys[k].text));
            }
        }
        bindings_.push_back(std::move(b));
    }
    markTracksInPlay();
}

// An animation drives only the tracks that have a key inside its frame range (or that
// tween right through it). Every other node is left as the game last put it, so a button's
// highlight never drags a tool back from the player's finger.
void Timeline::markTracksInPlay() {
    for (auto& b : bindings_) {
        const auto& keys = b.track->keys;
        if (holding_ || keys.empty()) {
            b.inPlay = true;
            continue;
        }
        // A key on the first frame belongs to the animation that ends there (ranges share
        // their boundary frames), unless the range is that one frame.
        bool keyInside = std::any_of(keys.begin(), keys.end(), [&](const Keyframe& k) {
            return start_ == end_ ? k.frame == start_ : k.frame > start_ && k.frame <= end_;
        });
        bool spans = keys.front().frame < start_ && keys.back().frame > end_;
        b.inPlay = keyInside || spans;
    }
}

StepResult Timeline::step(double dt) {
    if (!playing_) return {};
    frame_ = snap(frame_ + dt * fps());
    if (frame_ >= end_) {
        if (!loop_ || end_ == start_) {
            frame_ = end_;
            playing_ = false;
        } else {
            // Landing exactly on the end shows the end; going past it wraps, so the loop
            // shows start + overshoot and N frames last exactly N / fps seconds.
            const double length = end_ - start_;
            double over = snap(std::fmod(frame_ - end_, length));
            if (over <= 0) over = length;
            frame_ = snap(start_ + over);
        }
    }
    apply();
    // A timeline stays on its node until the node's actions are stopped.
    return {};
}

void Timeline::apply() {
    if (!target() || isStopped()) return;
    for (auto& b : bindings_)
        if (b.inPlay) applyTrack(b, frame_);
}

void Timeline::applyTrack(Binding& b, double frame) {
    if (!b.bound) return;
    const auto& keys = b.track->keys;
    if (keys.empty()) return;
    Node* n = b.node.get();
    if (!n) return;

    // The last key at or before the frame (or the first key when the frame is before it).
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](double f, const Keyframe& k) { return f < k.frame; });
    int i = after == keys.begin() ? 0 : static_cast<int>(after - keys.begin()) - 1;
    const Keyframe& k0 = keys[i];
    const Keyframe* k1 = static_cast<size_t>(i + 1) < keys.size() ? &keys[i + 1] : nullptr;
    float t = 0;
    if (k1 && frame > k0.frame) {
        t = scenefile::applyEase(k0.ease,
                                 static_cast<float>((frame - k0.frame) / (k1->frame - k0.frame)));
    }
    auto mix = [&](int c) { return k1 ? lerp(k0.v[c], k1->v[c], t) : k0.v[c]; };

    switch (b.track->property) {
        case TrackProperty::Position:
            n->setPosition(mix(0), mix(1));
            break;
        case TrackProperty::Scale:
            n->setScale(mix(0), mix(1));
            break;
        case TrackProperty::Rotation:
            n->setRotation(mix(0));
            break;
        case TrackProperty::Opacity:
            n->setOpacity(static_cast<int>(std::lround(mix(0))));
            break;
        case TrackProperty::Color:
            n->setColor({toByte(mix(0)), toByte(mix(1)), toByte(mix(2))});
            break;
        case TrackProperty::Visible:
            n->setVisible(k0.flag);
            break;
        case TrackProperty::Picture: {
            // Set only when the key changes: setting a picture also resets the content size.
            if (b.lastKey == i) break;
            b.lastKey = i;
            auto* sprite = dynamic_cast<Sprite*>(n);
            if (!sprite) break;
            if (!b.pictures[i]) {
                logf("timeline of %s: picture missing: %s", data_->file.c_str(), k0.text.c_str());
                break;
            }
            sprite->setImage(b.pictures[i]);
            break;
        }
    }
}

std::shared_ptr<Timeline> loadTimeline(const std::string& file, const DataSources& sources) {
    std::string error;
    auto data = scenefile::loadSceneData(file, sources, error);
    if (!data) {
        logf("scene file %s: %s", file.c_str(), error.c_str());
        auto empty = std::make_shared<scenefile::SceneData>();
        empty->file = file;
        data = empty;
    }
    return std::make_shared<Timeline>(std::move(data), sources);
}

}  // namespace loom
