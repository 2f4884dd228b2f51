// A loaded scene file on a real stage: the stage steps the timeline (an action) and the
// emitters (node updates), and the frame's draw list holds the particles.

#include <gtest/gtest.h>

#include "platform/core/draw_tree.h"
#include "platform/core/scene.h"
#include "platform/core/stage.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/test_support.h"
#include "platform/scenefile/timeline.h"
#include "scenekit/scenekit.h"

namespace {

TEST(SceneFileOnStage, TimelineAndEmittersStepWithTheFrames) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::ParticleBuilder fx;
    fx.rate = 30;
    fx.life = 10;
    fx.startSize = 8;
    fx.endSize = 8;
    fx.blend = scenekit::Blend::Additive;
    ASSERT_TRUE(fx.write(dir.file("particles/star.plist")));
    scenekit::SceneBuilder b;
    auto& popup = b.root("root").node("popup");
    popup.emitter("star", "particles/star.plist").at(100, 100);
    b.animation("ToyRewardGiven", 0, 30)
        .key("popup", scenekit::Prop::Position, 0, scenekit::xy(0, -640))
        .key("popup", scenekit::Prop::Position, 30, scenekit::xy(0, 0), scenekit::Ease::BackOut);
    ASSERT_TRUE(b.write(dir.file("levelUpMenu.csb")));

    loom::Stage stage;
    auto scene = loom::Scene::create();
    auto root = loom::loadSceneTree("levelUpMenu.csb", src.sources);
    auto tl = loom::loadTimeline("levelUpMenu.csb", src.sources);
    scene->add(root);
    root->run(tl);
    tl->holdAt(0);
    auto* star = dynamic_cast<loom::ParticleEmitter*>(root->findPath("popup/star"));
    ASSERT_NE(star, nullptr);
    star->stop();
    stage.scenes().runFirst(scene);

    for (int i = 0; i < 10; ++i) stage.step();
    EXPECT_EQ(star->liveParticles(), 0u);  // stopped: nothing bursts before the show
    EXPECT_EQ(root->findPath("popup")->position(), loom::Point(0, -640));

    tl->play("ToyRewardGiven", false);
    star->restart();
    for (int i = 0; i < 15; ++i) stage.step();  // 30 frames at 60 a second
    EXPECT_FALSE(tl->isPlaying());
    EXPECT_EQ(root->findPath("popup")->position(), loom::Point(0, 0));
    EXPECT_EQ(star->liveParticles(), 15u);

    loom::DrawList list;
    loom::drawTree(*scene, list);
    size_t additive = 0;
    for (const auto& q : list.quads()) additive += q.blend == loom::BlendMode::Additive;
    EXPECT_EQ(additive, 15u);

    root->stopActions();  // the timeline goes with the node's actions; the emitter goes on
    EXPECT_TRUE(tl->isStopped());
    stage.step();
    EXPECT_EQ(star->liveParticles(), 16u);
}

}  // namespace
