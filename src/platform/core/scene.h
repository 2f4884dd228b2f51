#pragma once
// The root of one screen. Scenes are run and replaced by the SceneManager; the game sets the
// screen's class name as the scene's name, which the "scene" trace event reports.

#include <memory>

#include "platform/core/node.h"
#include "platform/core/view.h"

namespace loom {

class Scene : public Node {
  public:
    explicit Scene(bool withPhysicsWorld = false) : physics_(withPhysicsWorld) {
        setContentSize(kDesignSize);
    }
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(false); }
    static std::shared_ptr<Scene> createWithPhysics() { return std::make_shared<Scene>(true); }

    // Only a flag: no physics is simulated.
    bool hasPhysicsWorld() const { return physics_; }

  private:
    bool physics_;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace loom
