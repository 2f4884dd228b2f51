#pragma once
// What the four menu screens share in building themselves from their scene files: their touch
// listener, named lookups that report a missing node, timelines attached and held, box tests,
// and the finger trail.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/core/listener.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"
#include "platform/core/stage.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "services/data_contract.h"
#include "services/game_context.h"

namespace menus {

// A swallowing touch listener that hands every phase to SCREEN's own handlers, registered on
// its game's stage for SCREEN. The screen keeps the listener it returns.
template <class Screen>
std::shared_ptr<loom::TouchListener> listenForTouches(Screen& screen) {
    auto listener = std::make_shared<loom::TouchListener>();
    listener->swallow = true;
    listener->onBegin = [&screen](const loom::Touch& t) { return screen.onTouchBegan(t); };
    listener->onMove = [&screen](const loom::Touch& t) { screen.onTouchMoved(t); };
    listener->onEnd = [&screen](const loom::Touch& t) { screen.onTouchEnded(t); };
    listener->onCancel = [&screen](const loom::Touch& t) { screen.onTouchCancelled(t); };
    screen.game().stage().events().addTouch(listener, screen);
    return listener;
}

// The node at PATH ("MainBone/faceBone/len") below PARENT; a missing one is logged with FILE,
// the scene file that should have had it, and gives null.
loom::Node* need(loom::Node* parent, std::string_view path, std::string_view file);

// A new timeline of FILE attached to NODE and held at frame 0. Without a node the timeline is
// still made (so plays on it are harmless) but drives nothing.
std::shared_ptr<loom::Timeline> attachHeld(GameContext& game, loom::Node* node,
                                           const std::string& file);

// Plays ANIMATION on TIMELINE, if there is one.
void play(const std::shared_ptr<loom::Timeline>& timeline, const char* animation, bool loop);

// Whether P (in NODE's parent's space) lies in NODE's box. A node that is gone is never hit.
bool hit(const loom::Node* node, loom::Point p);
// The same, counting only while the node itself is visible.
bool hitVisible(const loom::Node* node, loom::Point p);
template <class T>
bool hit(const loom::WeakNode<T>& node, loom::Point p) {
    return hit(node.get(), p);
}
template <class T>
bool hitVisible(const loom::WeakNode<T>& node, loom::Point p) {
    return hitVisible(node.get(), p);
}

// The tree of the scene file FILE added to LAYER at Z, centred on the design area: a root as
// large as the design area then shares the layer's space.
std::shared_ptr<loom::Node> addCentred(GameContext& game, loom::Node& layer, const char* file,
                                       int z);

// A sprite of the picture FILE at POSITION.
std::shared_ptr<loom::Sprite> pictureSprite(GameContext& game, const char* file,
                                            loom::Point position);

// The finger trail every menu screen has: "particles/moveParticle.plist", made stopped.
std::shared_ptr<loom::ParticleEmitter> makeFingerTrail(GameContext& game);
// Adds TRAIL to LAYER at the centre, z-order 6, stopped.
void placeFingerTrail(loom::ParticleEmitter* trail, loom::Node& layer);
// The trail jumps to P and starts afresh; moves follow without restarting.
void restartTrail(loom::ParticleEmitter* trail, loom::Point p);
void moveTrail(loom::ParticleEmitter* trail, loom::Point p);
void stopTrail(loom::ParticleEmitter* trail);

// The trail's particle file, for the data contracts.
void declareFingerTrail(DataContracts& out);

}  // namespace menus
