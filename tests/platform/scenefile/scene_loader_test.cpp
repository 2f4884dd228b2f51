// Loading node trees from real files: properties, sprites, emitters, embedded files,
// the source-file tag, the parse cache, and bad files that must never crash.

#include "platform/scenefile/scene_loader.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/node_search.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/scene_cache.h"
#include "platform/scenefile/test_support.h"
#include "platform/scenefile/timeline.h"
#include "scenekit/scenekit.h"

namespace {

// Sets each property to a value that is easy to tell apart, so a swapped pair such as scale x and
// y, or a property left at its default, shows up.
TEST(SceneLoader, BuildsTheTreeWithEveryProperty) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    // These three letters are not a decodable picture: the 2 x 3 image expected below comes from
    // the test's data sources.
    dir.write("home.png", "png");
    dir.write("spark.plist", scenekit::ParticleBuilder{}.toXml());
    scenekit::SceneBuilder b;
    auto& root = b.root("menu").size(960, 640);
    root.sprite("home", "home.png")
        .at(40, 50)
        .anchor(0, 1)
        .scale(2, 3)
        .rotation(30)
        .visible(false)
        .opacity(128)
        .color(10, 20, 30)
        .z(4)
        .globalZ(1.5)
        .tag(9)
        .blend(scenekit::Blend::Additive);
    // Added after "home" but with a lower z, so it has to move to the front of the children.
    root.node("low").z(-1);
    root.emitter("trail", "spark.plist").at(5, 6);
    // An explicit size wins over the picture's own, unlike "home", which takes 2 x 3 from its
    // picture.
    root.sprite("sized", "home.png").size(100, 20);
    ASSERT_TRUE(b.write(dir.file("menu.csb")));

    auto tree = loom::loadSceneTree("menu.csb", src.sources);
    EXPECT_EQ(tree->name(), "menu");
    EXPECT_EQ(tree->sourceFile(), "menu.csb");
    EXPECT_EQ(tree->contentSize(), loom::Size(960, 640));
    ASSERT_EQ(tree->children().size(), 4u);
    EXPECT_EQ(tree->children()[0]->name(), "low");  // kept in local z-order

    auto* home = dynamic_cast<loom::Sprite*>(tree->child("home"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->position(), loom::Point(40, 50));
    EXPECT_EQ(home->anchor(), loom::Point(0, 1));
    EXPECT_FLOAT_EQ(home->scaleX(), 2);
    EXPECT_FLOAT_EQ(home->scaleY(), 3);
    EXPECT_FLOAT_EQ(home->rotation(), 30);
    EXPECT_FALSE(home->visible());
    EXPECT_EQ(home->opacity(), 128);
    EXPECT_EQ(home->color(), (loom::Color3{10, 20, 30}));
    EXPECT_EQ(home->localZ(), 4);
    EXPECT_FLOAT_EQ(home->globalZ(), 1.5f);
    EXPECT_EQ(home->tag(), 9);
    EXPECT_EQ(home->blend(), loom::BlendMode::Additive);
    ASSERT_TRUE(home->image());
    EXPECT_EQ(home->contentSize(), loom::Size(2, 3));  // the picture's size

    EXPECT_EQ(tree->child("sized")->contentSize(), loom::Size(100, 20));
    auto* trail = dynamic_cast<loom::ParticleEmitter*>(tree->child("trail"));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->position(), loom::Point(5, 6));
    // An emitter loaded from a scene file is already running; nobody has to start it.
    EXPECT_TRUE(trail->emitting());
}

// An embedded file's root is not added as a child of its own. The embedding node takes its place:
// position and scale come from the outer file, size and children from the inner one.
TEST(SceneLoader, EmbeddedFilesStandInForTheirRootAndKeepTheirFileName) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::SceneBuilder inner;
    // The position (999, 999) is there to be ignored; if the inner root's placement leaked
    // through, the check for (100, 200) would fail.
    inner.root("animalRoot").at(999, 999).size(50, 60).node("MainBone").node("faceBone");
    ASSERT_TRUE(inner.write(dir.file("MainAnimal0.csb")));
    scenekit::SceneBuilder outer;
    // "extra" is a child of the embedding node itself and must live beside the children that come
    // from the inner file.
    outer.root("root").embed("Animal0", "MainAnimal0.csb").at(100, 200).scale(0.5).node("extra");
    ASSERT_TRUE(outer.write(dir.file("mainMenu.csb")));

    auto tree = loom::loadSceneTree("mainMenu.csb", src.sources);
    loom::Node* animal = tree->child("Animal0");
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->position(), loom::Point(100, 200));  // the embedding node's placement
    EXPECT_FLOAT_EQ(animal->scaleX(), 0.5f);
    EXPECT_EQ(animal->contentSize(), loom::Size(50, 60));  // the embedded root's size
    EXPECT_EQ(animal->sourceFile(), "MainAnimal0.csb");
    EXPECT_NE(animal->findPath("MainBone/faceBone"), nullptr);
    EXPECT_NE(animal->child("extra"), nullptr);
    // Script lookups can be kept to either file's tree.
    EXPECT_EQ(loom::findScriptNode(*tree, "MainAnimal0.csb:faceBone"),
              animal->findPath("MainBone/faceBone"));
    EXPECT_EQ(loom::findScriptNode(*tree, "mainMenu.csb:Animal0"), animal);
}

// A missing picture, particle file or embedded file costs only that piece. The node stays with its
// name and stated size, so code that looks it up still finds it.
TEST(SceneLoader, MissingPiecesAreLoggedByNameAndTheirNodesStay) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::SceneBuilder b;
    auto& root = b.root("root");
    root.sprite("pic", "nothere.png").size(30, 40);
    root.emitter("fx", "particles/none.plist");
    root.embed("part", "absent.csb").size(7, 8);
    ASSERT_TRUE(b.write(dir.file("holes.csb")));

    loomtest::LogCapture log;
    // The capture is set up before the load, since the messages are written while the tree is
    // built.
    auto tree = loom::loadSceneTree("holes.csb", src.sources);
    ASSERT_EQ(tree->children().size(), 3u);
    EXPECT_TRUE(log.has("holes.csb", "nothere.png")) << log.all();
    EXPECT_TRUE(log.has("particles/none.plist")) << log.all();
    EXPECT_TRUE(log.has("holes.csb", "absent.csb")) << log.all();
    EXPECT_EQ(tree->child("pic")->contentSize(), loom::Size(30, 40));
    EXPECT_EQ(tree->child("part")->contentSize(), loom::Size(7, 8));
    auto* fx = dynamic_cast<loom::ParticleEmitter*>(tree->child("fx"));
    ASSERT_NE(fx, nullptr);
    // A whole second passes with no particle born: an emitter without its settings file stays
    // idle.
    fx->update(1.0);
    EXPECT_EQ(fx->liveParticles(), 0u);
}

// a.csb embeds b.csb, which embeds a.csb again. The second a.csb is refused while the node that
// asked for it stays, so "toB/toA" exists with no children. A file that embeds itself is cut off
// one level down.
TEST(SceneLoader, EmbeddingCyclesAreRefusedWhereTheLoopCloses) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::SceneBuilder a, b, self;
    a.root("a").embed("toB", "b.csb");
    b.root("b").embed("toA", "a.csb");
    self.root("s").embed("me", "self.csb");
    ASSERT_TRUE(a.write(dir.file("a.csb")));
    ASSERT_TRUE(b.write(dir.file("b.csb")));
    ASSERT_TRUE(self.write(dir.file("self.csb")));

    loomtest::LogCapture log;
    auto tree = loom::loadSceneTree("a.csb", src.sources);
    ASSERT_NE(tree->findPath("toB/toA"), nullptr);
    EXPECT_TRUE(tree->findPath("toB/toA")->children().empty());
    EXPECT_TRUE(log.has("cycle", "a.csb")) << log.all();
    auto s = loom::loadSceneTree("self.csb", src.sources);
    EXPECT_TRUE(s->child("me")->children().empty());
}

TEST(SceneLoader, EmbeddingFanOutIsCappedInsteadOfBlowingUp) {
    // 40 x 40 x 40 = 64,000 nodes if followed blindly; the tree stops at the node limit.
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    const char* files[] = {"leaf.csb", "mid.csb", "top.csb"};
    // Written from the bottom up: leaf.csb has 40 plain nodes, mid.csb embeds the leaf 40 times
    // and top.csb embeds the middle file 40 times. Each file is small; only following the embeds
    // makes the tree large.
    for (int level = 0; level < 3; ++level) {
        scenekit::SceneBuilder b;
        auto& root = b.root("r");
        for (int i = 0; i < 40; ++i) {
            if (level == 0) {
                root.node("n" + std::to_string(i));
            } else {
                root.embed("e" + std::to_string(i), files[level - 1]);
            }
        }
        ASSERT_TRUE(b.write(dir.file(files[level])));
    }
    loomtest::LogCapture log;
    auto tree = loom::loadSceneTree("top.csb", src.sources);
    size_t count = 0;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const loom::Node&)> walk = [&](const loom::Node& n) {
        ++count;
        for (const auto& c : n.children()) walk(*c);
    };
    walk(*tree);
    // The limit is 20,000 nodes, with room for one more in the count. The lower bound shows that
    // the tree is cut off near the limit rather than dropped as a whole.
    EXPECT_LE(count, 20001u);
    EXPECT_GT(count, 19000u);
    EXPECT_TRUE(log.has("top.csb", "nodes")) << log.all();
}

TEST(SceneLoader, ParsedFilesAreCachedUntilTheFileChanges) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    scenekit::SceneBuilder b;
    b.root("root").node("one");
    ASSERT_TRUE(b.write(dir.file("c.csb")));
    std::string error;
    auto first = loom::scenefile::loadSceneData("c.csb", src.sources, error);
    auto again = loom::scenefile::loadSceneData("c.csb", src.sources, error);
    ASSERT_TRUE(first);
    // Compares the handles, not the contents, so equal data from a second parse would not pass.
    EXPECT_EQ(first, again);  // the same parsed data, not a second parse

    scenekit::SceneBuilder changed;
    // up() steps back to the parent, making "two" a sibling of "one". The file is rewritten right
    // after the first loads, with no pause, so the cache has to notice a change that comes
    // quickly.
    changed.root("root").node("one").up().node("two");
    ASSERT_TRUE(changed.write(dir.file("c.csb")));
    auto tree = loom::loadSceneTree("c.csb", src.sources);
    EXPECT_NE(tree->child("two"), nullptr);
    // Two trees of one file are independent nodes.
    auto other = loom::loadSceneTree("c.csb", src.sources);
    // Only the parsed data is shared. Moving a node in one tree must leave the other at (0, 0), or
    // two screens built from one file would disturb each other.
    other->child("one")->setPosition(5, 5);
    EXPECT_EQ(tree->child("one")->position(), loom::Point(0, 0));
}

// Each case goes through the same steps: write the text, load it, and expect an empty tree, a log
// line that names the file and the reason, and a timeline without animations. To add a case, give
// it a label, the text and a piece of the message.
TEST(SceneLoader, BadFilesAreReportedAndGiveAnEmptyTree) {
    struct Case {
        const char* label;
        std::string text;
        const char* reason;  // part of the log line
    };
    std::string deep = "{\"type\":\"node\"}";
    // Each pass wraps the text in one more parent, so 71 nodes end up nested inside each other.
    for (int i = 0; i < 70; ++i) deep = "{\"type\":\"node\",\"children\":[" + deep + "]}";
    std::string many = "{\"type\":\"node\",\"children\":[";
    // A comma goes before each child but the first. With the root this makes 20,002 nodes, over
    // the limit within a single file, with no embedding involved.
    for (int i = 0; i < 20001; ++i) many += std::string(i ? "," : "") + "{}";
    many += "]}";
    // Wraps a root in a valid header so that a case holds only its own mistake. The extra text
    // follows the root directly and must bring its own leading comma.
    auto doc = [](const std::string& root, const std::string& extra = "") {
        return "{\"format\":\"loom-scene\",\"version\":1,\"root\":" + root + extra + "}";
    };
    // Text that fails to parse is "not JSON", including the truncated case, cut after 30
    // characters inside the "version" key, and a repeated key. Text that parses but has the wrong
    // shape must name the field or value at fault.
    const Case cases[] = {
        {"empty file", "", "not JSON"},
        {"not JSON", "<xml/>", "not JSON"},
        {"truncated", doc("{\"name\":\"x\"}").substr(0, 30), "not JSON"},
        {"an array", "[1,2]", "not a scene file"},
        {"other format", "{\"format\":\"other\",\"version\":1,\"root\":{}}", "format"},
        {"future version", "{\"format\":\"loom-scene\",\"version\":2,\"root\":{}}", "version"},
        {"no root", "{\"format\":\"loom-scene\",\"version\":1}", "no root"},
        {"position a string", doc("{\"position\":\"here\"}"), "position"},
        {"position of 3", doc("{\"position\":[1,2,3]}"), "position"},
        {"absurd size", doc("{\"size\":[1e30,5]}"), "size"},
        {"negative size", doc("{\"size\":[-1,5]}"), "size"},
        {"opacity 300", doc("{\"opacity\":300}"), "opacity"},
        {"unknown type", doc("{\"type\":\"camera\"}"), "camera"},
        {"children an object", doc("{\"children\":{}}"), "children"},
        {"child not an object", doc("{\"children\":[7]}"), "object"},
        {"too deep", doc(deep), "deep"},
        {"too many nodes", doc(many), "too many nodes"},
        {"bad fps", doc("{}", ",\"timeline\":{\"fps\":0}"), "fps"},
        {"end before start",
         doc("{}", ",\"timeline\":{\"animations\":[{\"name\":\"a\",\"start\":5,\"end\":1}]}"),
         "end before start"},
        {"key of the wrong type",
         doc("{}",
             ",\"timeline\":{\"tracks\":[{\"node\":\"\",\"property\":\"position\","
             "\"keys\":[[0,true]]}]}"),
         "keys/0/1"},
        {"key not an array",
         doc("{}",
             ",\"timeline\":{\"tracks\":[{\"node\":\"\",\"property\":\"rotation\","
             "\"keys\":[{\"frame\":0,\"value\":1}]}]}"),
         "a key must be"},
        {"unknown property",
         doc("{}",
             ",\"timeline\":{\"tracks\":[{\"node\":\"\",\"property\":\"skew\",\"keys\":[]}]}"),
         "skew"},
        {"unknown ease",
         doc("{}",
             ",\"timeline\":{\"tracks\":[{\"node\":\"\",\"property\":\"rotation\","
             "\"keys\":[[0,1,\"wobble\"]]}]}"),
         "wobble"},
        {"duplicate keys", "{\"format\":\"loom-scene\",\"format\":\"x\"}", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder and log for each case, so neither a cached bad.csb nor an earlier message
        // can satisfy the checks.
        loomtest::TempDir dir;
        loomtest::FolderSources src(dir);
        dir.write("bad.csb", c.text);
        loomtest::LogCapture log;
        auto tree = loom::loadSceneTree("bad.csb", src.sources);
        // A failed load still gives a root node, so callers can use the result without a null
        // check.
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->children().empty());
        // The tag is set even on failure, so the empty tree can be traced to its file.
        EXPECT_EQ(tree->sourceFile(), "bad.csb");
        // Checked before the timeline is loaded, so the message has to come from loading the tree.
        EXPECT_TRUE(log.has("bad.csb", c.reason)) << log.all();
        auto tl = loom::loadTimeline("bad.csb", src.sources);
        // The "end before start" case does list an animation; a refused file must not hand over
        // even that one.
        EXPECT_TRUE(tl->data().animations.empty());
    }
}

TEST(SceneLoader, AMissingFileOrAFolderIsReported) {
    loomtest::TempDir dir;
    loomtest::FolderSources src(dir);
    // A folder with a scene file's name: it exists on disk, but cannot be read as a file.
    std::filesystem::create_directories(dir.file("folder.csb"));
    loomtest::LogCapture log;
    EXPECT_TRUE(loom::loadSceneTree("nothing.csb", src.sources)->children().empty());
    EXPECT_TRUE(log.has("nothing.csb", "missing")) << log.all();
    // A resolver that hands back a folder: read refused, not a hang or a crash.
    loom::DataSources raw;
    // Joins the name to the folder without looking at what is there, so the loader itself has to
    // find out that the path is not a regular file.
    raw.resolve = [&](const std::string& n) { return dir.file(n); };
    EXPECT_TRUE(loom::loadSceneTree("folder.csb", raw)->children().empty());
    EXPECT_TRUE(log.has("folder.csb", "regular")) << log.all();
}

}  // namespace
