#pragma once
// A stage with one running scene and a game thread's queue of its own, stepped by whole
// frames.

#include <memory>

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/core/stage.h"

namespace loom::testing {

struct StageFixture {
    GameThreadQueue gameThread;
    Stage stage;
    ScenePtr scene = Scene::create();

    explicit StageFixture(Size surface = kDesignSize) : stage(surface, &gameThread) {
        setLogEcho(false);
        scene->setName("Start");
        stage.scenes().runFirst(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage.step();
    }
    template <class T = Node>
    std::shared_ptr<T> addNode(Node& parent, int z = 0) {
        auto n = std::make_shared<T>();
        parent.add(n, z);
        return n;
    }
};

}  // namespace loom::testing
