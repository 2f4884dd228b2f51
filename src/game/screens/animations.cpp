#include "screens/animations.h"

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/ease.h"
#include "platform/core/stage.h"
#include "platform/core/view.h"
#include "platform/store/settings_store.h"
#include "services/settings_keys.h"

namespace {

// How far the eye swings along one axis: the finger's offset from the eye, relative to the
// eye's distance to the far edge of the design area on that axis. An eye sitting exactly on
// that edge has no room to measure by and stays at its rest coordinate.
float swing(float rest, float radius, float target, float eye, float edge) {
    const float room = edge - eye;
    if (room == 0.0f) return rest;
    return rest + radius * (target - eye) / room;
}

}  // namespace

Animations::Animations(GameContext& game) : loadBanner(game) {
    enableSceneTouch();
}

void Animations::enableSceneTouch() {
    game().settings().setBool(keys::touchState, true);
}

void Animations::disableSceneTouch() {
    game().settings().setBool(keys::touchState, false);
}

bool Animations::isSceneTouchEnable() const {
    return game().settings().getBool(keys::touchState, true);
}

void Animations::runScene(loom::ScenePtr scene) {
    if (!scene) {
        loom::logLine("runScene: no scene to change to");
        return;
    }
    game().stage().scenes().replace(std::move(scene));
}

void Animations::iMover(float radius, loom::Node* eye, loom::Point rest, loom::Point target) {
    if (!eye) return;
    eye->stopActions();
    const loom::Point w =
        eye->parent() ? eye->parent()->toWorldSpace(eye->position()) : eye->position();
    // The game's own debug lines, kept letter for letter (the doubled space, the bare
    // quadrant number): the trace records them and its readers look for exactly these.
    loom::debugf("eye position  = %f,%f", w.x, w.y);
    const int q = getQuardent(w, target);
    if (q != 0) {
        eye->setPosition(swing(rest.x, radius, target.x, w.x, loom::kDesignSize.width),
                         swing(rest.y, radius, target.y, w.y, loom::kDesignSize.height));
    }
    loom::debugf("%d", q);
}

int Animations::getQuardent(loom::Point p, loom::Point t) {
    if (t.x > p.x && t.y > p.y) return 1;
    if (t.x < p.x && t.y > p.y) return 2;
    if (t.x < p.x && t.y < p.y) return 3;
    if (t.x > p.x && t.y < p.y) return 4;
    return 0;
}

void Animations::scaleUpDown(loom::Node* node, float d, float a, float b) {
    if (!node) return;
    node->run(loom::repeatForever(loom::bounceInOut(loom::sequence({
        loom::wait(d),
        loom::scaleTo(d, a),
        loom::wait(d),
        loom::scaleTo(d, b),
    }))));
}
