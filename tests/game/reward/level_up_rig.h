#pragma once
// The reward popup on a host screen, added the way a salon adds it, on the shell's headless
// rig (virtual clock, real settings store in a temporary folder, trace read back).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/shell/shell_test_rig.h"
#include "platform/core/stage.h"
#include "reward/level_up.h"
#include "shell/scene_map.h"

namespace rewardtest {

using shelltest::HostScreen;
using shelltest::Rig;

inline constexpr double kFrame = 1.0 / 30;
inline const loom::Rect kScreen{0, 0, 960, 640};

struct PopupScene {
    HostScreen* screen = nullptr;
    LevelUp* popup = nullptr;

    explicit PopupScene(Rig& rig, int sceneNumber = 2, loom::Menu* menu = nullptr) {
        screen = rig.screen<HostScreen>();
        std::shared_ptr<LevelUp> made =
            LevelUp::createLevelUp(screen->game(), menu, screen, sceneNumber);
        EXPECT_NE(made, nullptr);
        screen->add(made, 15);
        popup = made.get();
    }

    loom::Node* node(const char* path) const {
        loom::Node* n = popup->popupRoot()->findPath(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    // Where the player sees the node now, in design units.
    loom::Rect worldBox(const char* path) const {
        loom::Node* n = node(path);
        const loom::Rect box = n->boundingBox();
        const loom::Point a = n->parent()->toWorldSpace(box.origin);
        const loom::Point b = n->parent()->toWorldSpace({box.maxX(), box.maxY()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    loom::Point centre(const char* path) const { return worldBox(path).center(); }
    bool shownOnScreen(const char* path) const {
        const loom::Rect box = worldBox(path);
        return !box.empty() && box.intersects(kScreen) && node(path)->visibleInTree();
    }
    loom::ParticleEmitter* emitter(const char* name) const {
        return dynamic_cast<loom::ParticleEmitter*>(node(name));
    }
};

// Files named by effect events since FROM (game time).
inline std::vector<std::string> effectsSince(const Rig& rig, double from) {
    std::vector<std::string> out;
    for (const shelltest::Event& e : rig.events())
        if (e.t >= from - 1e-6 && (e.ev == "effect" || e.ev == "stop-effects"))
            out.push_back(e.ev == "effect" ? e.get("file") : "<stop>");
    return out;
}

// The scene change the popup asked for: the scene that came in, or, while this build has no
// such screen yet, the request for it by name.
inline void expectSceneChangeTo(Rig& rig, const std::string& className) {
    if (isKnownScreen(className)) {
        auto scenes = rig.events("scene");
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back().get("name"), className);
    } else {
        EXPECT_TRUE(rig.driver().logged("no screen is called \"" + className + "\""))
            << "expected a request for " << className;
    }
}

inline bool askedForScene(Rig& rig, const std::string& className) {
    for (const shelltest::Event& e : rig.events("scene"))
        if (e.get("name") == className) return true;
    return rig.driver().logged("no screen is called \"" + className + "\"");
}

}  // namespace rewardtest
