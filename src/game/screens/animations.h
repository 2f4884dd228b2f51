#pragma once
// The common base of every screen and overlay: the scene touch lock, the scene change with a
// fade, eye tracking and the breathing pulse.
//
// The touch lock is not a member but the store key "touchState" (true = open), so one switch
// serves every screen and overlay at once: an overlay that closes it silences the scene
// beneath. Building any object of this class opens it, so a lock left closed by a screen
// that went away never outlives that screen.

#include "platform/base/geometry.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "screens/load_banner.h"

class Animations : public loadBanner {
  public:
    // Writes true to "touchState".
    explicit Animations(GameContext& game);

    void enableSceneTouch();
    void disableSceneTouch();
    bool isSceneTouchEnable() const;

    // Replaces the running scene with SCENE through a 0.5 s fade through black. No stack:
    // the old scene is released once the fade is over.
    void runScene(loom::ScenePtr scene);
    void runWithInterScene(loom::ScenePtr scene) { runScene(std::move(scene)); }

    // Moves EYE from REST (its position in its parent when the screen was built) toward
    // TARGET (world point) by at most about RADIUS design units per axis. A target exactly
    // level with or exactly above or below the eye leaves the eye where it is.
    static void iMover(float radius, loom::Node* eye, loom::Point rest, loom::Point target);
    // The quadrant of TARGET as seen from POINT: 1 up-right, 2 up-left, 3 down-left,
    // 4 down-right, 0 when level or straight above or below (comparisons are strict).
    static int getQuardent(loom::Point point, loom::Point target);

    // NODE breathes forever between scales A and B, each change and pause D seconds long,
    // with a bounce. Other actions of NODE keep running.
    static void scaleUpDown(loom::Node* node, float d, float a, float b);
};
