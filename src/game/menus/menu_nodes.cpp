/*
 * Gives the menu screens their common building blocks: node lookup, timelines, hit tests, centred
 * panels, sprites and the finger trail. The functions keep no state; the screen holds what they
 * return and passes it back in. Most accept a null node, timeline or trail and then do nothing, so
 * a screen whose scene file lacks a node still runs, with the gap in the log.
 */
#include "menus/menu_nodes.h"

#include "platform/base/log.h"
#include "platform/image/texture_cache.h"
#include "platform/scenefile/scene_loader.h"

namespace menus {

namespace {
constexpr const char* kTrailFile = "particles/moveParticle.plist";
constexpr int kTrailZ = 6;
}  // namespace

loom::Node* need(loom::Node* parent, std::string_view path, std::string_view file) {
    loom::Node* node = parent ? parent->findPath(path) : nullptr;
    // A null parent is reported like a missing node, so one absent parent gives a log line for
    // each child sought below it. The lengths are passed because a string_view need not end in a
    // zero byte.
    if (!node)
        loom::logf("%.*s: no node \"%.*s\"", int(file.size()), file.data(), int(path.size()),
                   path.data());
    return node;
}

// Every call loads a timeline of its own, so two calls for the same node and file can play two
// animations side by side, as MainMenu does with its animals.
std::shared_ptr<loom::Timeline> attachHeld(GameContext& game, loom::Node* node,
                                           const std::string& file) {
    std::shared_ptr<loom::Timeline> timeline = loom::loadTimeline(file, game.dataSources());
    if (node) node->run(timeline);
    timeline->holdAt(0);
    return timeline;
}

void play(const std::shared_ptr<loom::Timeline>& timeline, const char* animation, bool loop) {
    if (timeline) timeline->play(animation, loop);
}

bool hit(const loom::Node* node, loom::Point p) {
    return node && node->boundingBox().contains(p);
}

bool hitVisible(const loom::Node* node, loom::Point p) {
    return node && node->visible() && node->boundingBox().contains(p);
}

std::shared_ptr<loom::Node> addCentred(GameContext& game, loom::Node& layer, const char* file,
                                       int z) {
    std::shared_ptr<loom::Node> root = loom::loadSceneTree(file, game.dataSources());
    // With anchor 0.5, a root 960 wide has its left edge at 480 - 0.5 * 960 = 0, so its children's
    // boxes can be tested against points in the layer's space.
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    layer.add(root, z);
    return root;
}

std::shared_ptr<loom::Sprite> pictureSprite(GameContext& game, const char* file,
                                            loom::Point position) {
    auto sprite = std::make_shared<loom::Sprite>(game.textures().loadNamed(file));
    sprite->setPosition(position);
    return sprite;
}

std::shared_ptr<loom::ParticleEmitter> makeFingerTrail(GameContext& game) {
    std::shared_ptr<loom::ParticleEmitter> trail =
        loom::ParticleEmitter::fromFile(kTrailFile, game.dataSources());
    trail->stop();
    return trail;
}

void placeFingerTrail(loom::ParticleEmitter* trail, loom::Node& layer) {
    if (!trail) return;
    trail->setPosition(480, 320);
    // A screen calls this at each entry, so a trail that already has a parent is not added twice.
    // shared_from_this needs the trail to be owned by a shared_ptr, as makeFingerTrail returns it.
    if (!trail->parent()) layer.add(trail->shared_from_this(), kTrailZ);
    trail->stop();
}

void restartTrail(loom::ParticleEmitter* trail, loom::Point p) {
    if (!trail) return;
    trail->setPosition(p);
    trail->restart();
}

void moveTrail(loom::ParticleEmitter* trail, loom::Point p) {
    if (trail) trail->setPosition(p);
}

void stopTrail(loom::ParticleEmitter* trail) {
    if (trail) trail->stop();
}

void declareFingerTrail(DataContracts& out) {
    out.particles.push_back(kTrailFile);
}

}  // namespace menus
