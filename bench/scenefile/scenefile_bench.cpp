// Loading a scene file of 200 nodes with a timeline of 2,000 keys: the first (parsing)
// load, a load of the cached file, the timeline alone, and one game step of the timeline.

#include <benchmark/benchmark.h>

#include "platform/base/log.h"
#include "platform/scenefile/scene_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/test_support.h"
#include "platform/scenefile/timeline.h"
#include "scenekit/scenekit.h"

namespace {

using scenekit::Prop;

// 20 groups of 9 sprites (+ the groups and the root: 201 nodes) showing 20 pictures;
// 2,000 keys on 200 tracks.
struct BigScene {
    // The folder must stay declared before the sources, which are built from it; members are
    // initialised in this order.
    loomtest::TempDir dir;
    loomtest::FolderSources src{dir};
    BigScene() {
        loom::setLogEcho(false);
        // Each picture file holds a single byte of text, so no real picture decoding can enter the
        // times.
        for (int g = 0; g < 20; ++g) dir.write("p" + std::to_string(g) + ".png", "x");
        scenekit::SceneBuilder b;
        auto& root = b.root("root").size(960, 640);
        for (int g = 0; g < 20; ++g) {
            auto& group = root.node("group" + std::to_string(g)).at(g * 40, 300);
            for (int s = 0; s < 9; ++s) {
                group.sprite("s" + std::to_string(s), "p" + std::to_string(g) + ".png")
                    .at(s * 10, s * 5)
                    .scale(1.5)
                    .z(s);
            }
        }
        // Ten keys 18 frames apart land on frames 0 to 162, inside the animation's 0 to 180. Each
        // of the 180 sprites gets a position track and each of the 20 groups a rotation track,
        // which makes 200 tracks and 2,000 keys.
        auto& anim = b.animation("all", 0, 180);
        for (int g = 0; g < 20; ++g) {
            for (int s = 0; s < 9; ++s) {
                // Tracks find their node by its path below the root, such as "group3/s4", so these
                // names must match the ones given to the nodes above.
                std::string path = "group" + std::to_string(g) + "/s" + std::to_string(s);
                for (int k = 0; k < 10; ++k) {
                    anim.key(path, Prop::Position, k * 18, scenekit::xy(k * 3, s),
                             scenekit::Ease::CubicInOut);
                }
            }
            for (int k = 0; k < 10; ++k) {
                anim.key("group" + std::to_string(g), Prop::Rotation, k * 18, k * 5.0);
            }
        }
        b.write(dir.file("big.csb"));
    }
};

void BM_SceneFileFirstLoad(benchmark::State& state) {
    BigScene scene;
    for (auto _ : state) {
        // Emptied in every iteration, since otherwise only the first would parse the file. The
        // clearing itself is part of the measured time.
        loom::scenefile::clearSceneCache();
        auto tree = loom::loadSceneTree("big.csb", scene.src.sources);
        auto tl = loom::loadTimeline("big.csb", scene.src.sources);
        benchmark::DoNotOptimize(tree.get());
        benchmark::DoNotOptimize(tl.get());
    }
}
BENCHMARK(BM_SceneFileFirstLoad)->Unit(benchmark::kMicrosecond);

void BM_SceneFileCachedLoad(benchmark::State& state) {
    BigScene scene;
    // This untimed load fills the cache, so that the loop meets a file that is already parsed.
    loom::loadSceneTree("big.csb", scene.src.sources);
    for (auto _ : state) {
        auto tree = loom::loadSceneTree("big.csb", scene.src.sources);
        auto tl = loom::loadTimeline("big.csb", scene.src.sources);
        // The timeline is attached to the fresh tree and put at frame 0, so the figure includes
        // binding it to its nodes as well as the two loads.
        tree->run(tl);
        tl->holdAt(0);
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_SceneFileCachedLoad)->Unit(benchmark::kMicrosecond);

void BM_TimelineStep(benchmark::State& state) {
    BigScene scene;
    auto tree = loom::loadSceneTree("big.csb", scene.src.sources);
    auto tl = loom::loadTimeline("big.csb", scene.src.sources);
    tree->run(tl);
    // The timeline is run on the tree before it plays, because the loop advances it only through
    // the tree's actions, 1/30 s at a time.
    tl->play("all", true);
    for (auto _ : state) tree->stepActions(1.0 / 30);
}
BENCHMARK(BM_TimelineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
