#pragma once
// A scene file's timeline, running as one of a node's actions:
//
//   auto tl = loom::loadTimeline("selection1.csb", context.dataSources());
//   root->run(tl);          // attach: tracks find their nodes by name path below root
//   tl->holdAt(0);          // show frame 0, not playing
//   tl->play("ButtonAni", /*loop=*/true);
//
// Every call to loadTimeline gives a new, independent timeline (the parsed file is shared),
// so one file can drive several timelines on one node. Stopping the node's actions stops
// the timeline for good: it never touches the nodes again (run it again to bring it back).
// Frames are counted at the file's rate (60 by default); a 1/30 s step moves two frames.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/data_sources.h"
#include "platform/core/action.h"
#include "platform/core/node.h"
#include "platform/scenefile/scene_data.h"

namespace loom {

class Timeline : public Action {
  public:
    Timeline(scenefile::SceneDataRef data, DataSources sources);

    // Plays the named animation from its start frame; false (logged) if there is none.
    bool play(const std::string& animation, bool loop);
    // Shows FRAME and stops playing (the current animation's name is kept).
    void holdAt(int frame);
    // Stops where it is; resume() goes on from there.
    void pause();
    void resume();

    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    // The name of the animation last played ("" before any).
    const std::string& currentAnimation() const { return current_; }
    double currentFrame() const { return frame_; }
    int fps() const { return data_->timeline.fps; }
    bool hasAnimation(const std::string& name) const { return data_->timeline.find(name); }
    // Seconds the named animation lasts when played once (0 if there is none).
    double animationSeconds(const std::string& name) const;
    const std::string& file() const { return data_->file; }
    const scenefile::TimelineData& data() const { return data_->timeline; }

    void start(Node& target) override;
    StepResult step(double dt) override;

  private:
    struct Binding {
        const scenefile::Track* track = nullptr;
        NodeRef node;
        bool bound = false;
        bool inPlay = true;              // the playing animation drives this track
        int lastKey = -2;                // key whose picture or flag was last set
        std::vector<ImageRef> pictures;  // per key, for picture tracks
    };

    void bind(Node& target);
    void markTracksInPlay();
    void apply();
    void applyTrack(Binding& b, double frame);

    scenefile::SceneDataRef data_;
    DataSources sources_;
    std::vector<Binding> bindings_;
    std::string current_;
    int start_ = 0, end_ = 0;
    double frame_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    bool hasFrame_ = false;  // something asked to show a frame (before or after attaching)
    bool holding_ = true;    // showing a held frame: every track applies
};

// A new timeline of FILE. A missing or bad file is logged and gives an empty timeline.
std::shared_ptr<Timeline> loadTimeline(const std::string& file, const DataSources& sources);

}  // namespace loom
