#pragma once
// The root of one screen. Scenes are run and replaced by the SceneManager; the game sets the
// screen's class name as the scene's name, which the "scene" trace event reports.

#include <memory>

#include "platform/core/node.h"
#include "platform/core/view.h"

namespace loom {

class Stage;

class Scene : public Node {
  public:
    explicit Scene(bool withPhysicsWorld = false) : physics_(withPhysicsWorld) {
        setContentSize(kDesignSize);
    }
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(false); }
    static std::shared_ptr<Scene> createWithPhysics() { return std::make_shared<Scene>(true); }

    // Only a flag: no physics is simulated.
    bool hasPhysicsWorld() const { return physics_; }

    // The stage whose scene manager runs this scene (set when it is run or faded in), or
    // null: what the scene's nodes register their listeners with.
    Stage* stage() const { return stage_; }
    void setStage(Stage* stage) { stage_ = stage; }

  private:
    bool physics_;
    Stage* stage_ = nullptr;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace loom
