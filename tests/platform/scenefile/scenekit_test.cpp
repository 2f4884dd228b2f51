// The builders the data-file generator uses: what they write loads back as written, and a
// key whose value does not suit its property is refused instead of written.

#include <gtest/gtest.h>

#include "platform/particles/particle_config.h"
#include "platform/scenefile/scene_parse.h"
#include "platform/scenefile/test_support.h"
#include "scenekit/scenekit.h"

namespace {

using scenekit::Prop;

// Builds a scene, turns it into text and parses that text with the loader, then compares the two
// sides field by field. The parse has to succeed before data is read, which is why those checks
// stop the test.
TEST(SceneKit, WritesWhatTheLoaderReadsBack) {
    scenekit::SceneBuilder b;
    b.fps(30);
    auto& root = b.root("root");
    root.node("bar").at(1.5, 2).node("inner");
    // Paths given to find start below the node it is called on, so the root's own name is not part
    // of them.
    root.find("bar/inner")->sprite("pic", "p.png").opacity(10);
    EXPECT_EQ(root.find("bar/inner/pic")->name(), "pic");
    EXPECT_EQ(root.find("bar/none"), nullptr);
    // keyAt counts frames from the animation's start, while key takes a frame of the whole
    // timeline. Offset 10 in an animation that starts at 5 is therefore stored as frame 15.
    b.animation("go", 5, 15)
        .keyAt("bar", Prop::Position, 0, scenekit::xy(0, 0))
        .keyAt("bar", Prop::Position, 10, scenekit::xy(3, 4), scenekit::Ease::SineOut)
        .key("bar/inner/pic", Prop::Picture, 7, "q.png")
        .key("bar", Prop::Visible, 9, false);

    std::string text, error;
    ASSERT_TRUE(b.toJson(text, &error)) << error;
    auto data = loom::scenefile::parseScene(text, "x.csb", error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->timeline.fps, 30);
    const auto* go = data->timeline.find("go");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->start, 5);
    EXPECT_EQ(go->end, 15);
    // Keys are grouped into one track per node and property, in the order first keyed: the two
    // Position keys share track 0, Picture gets track 1 and Visible track 2.
    ASSERT_EQ(data->timeline.tracks.size(), 3u);
    const auto& pos = data->timeline.tracks[0];
    EXPECT_EQ(pos.nodePath, "bar");
    ASSERT_EQ(pos.keys.size(), 2u);
    EXPECT_EQ(pos.keys[1].frame, 15);
    EXPECT_EQ(pos.keys[0].ease, loom::scenefile::Ease::Linear);
    EXPECT_EQ(pos.keys[1].ease, loom::scenefile::Ease::SineOut);
    EXPECT_EQ(data->timeline.tracks[1].keys[0].text, "q.png");
    EXPECT_FALSE(data->timeline.tracks[2].keys[0].flag);
    EXPECT_FLOAT_EQ(data->root.children[0].position.x, 1.5f);
    EXPECT_EQ(data->root.children[0].children[0].children[0].file, "p.png");
    EXPECT_EQ(b.keyCount(), 4u);
}

TEST(SceneKit, RefusesKeysOfTheWrongShape) {
    struct Case {
        Prop prop;
        scenekit::Value value;
    };
    // Each value has a type its property does not take. There is no silent conversion: the integer
    // 1 is refused for Visible although it could pass for true.
    const Case cases[] = {
        {Prop::Position, 3.0},
        {Prop::Scale, true},
        {Prop::Rotation, scenekit::xy(1, 2)},
        {Prop::Color, scenekit::xy(1, 2)},
        {Prop::Visible, 1},
        {Prop::Picture, 2.0},
    };
    loomtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prop));
        scenekit::SceneBuilder b;
        // No node "n" is built, but that is not what causes the refusal: the builder also writes
        // keys for absent nodes, as the missing-node timeline test relies on.
        b.root("root");
        b.animation("a", 0, 1).key("n", c.prop, 0, c.value);
        std::string text, error;
        EXPECT_FALSE(b.toJson(text, &error));
        EXPECT_NE(error.find("\"n\""), std::string::npos) << error;
        EXPECT_FALSE(b.write(dir.file("bad.csb")));
        // A refused write must not leave even an empty or partial file under the requested name.
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad.csb")));
    }
}

TEST(SceneKit, ParticleFilesLoadBackAndWritesMakeTheirFolders) {
    loomtest::TempDir dir;
    scenekit::ParticleBuilder p;
    p.rate = 12.5;
    p.gravity = {{0, -9}};
    p.blend = scenekit::Blend::Normal;
    // Neither "deep" nor "deep/er" exists yet, so write has to create both levels itself.
    ASSERT_TRUE(p.write(dir.file("deep/er/fx.plist")));
    std::ifstream in(dir.file("deep/er/fx.plist"));
    std::string xml((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    auto c = loom::particles::parseParticleConfig(xml, error);
    ASSERT_TRUE(c) << error;
    EXPECT_FLOAT_EQ(c->rate, 12.5f);
    EXPECT_EQ(c->gravity, loom::Point(0, -9));
    EXPECT_EQ(c->blend, loom::BlendMode::Normal);
    // After a successful write no ".part" file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir.file("deep/er/fx.plist.part")));
}

}  // namespace
