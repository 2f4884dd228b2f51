// Scene files with their timelines: any text gives either a logged refusal (an empty node)
// or a tree that builds, plays every animation once and looping, through ordinary steps and
// a long stall, and draws. Embedded files and particle files resolve inside a scratch
// folder: the input itself as "fuzz.csb" (so it can embed itself), a fixed "inner.csb"
// and "spark.plist". Any name ending in ".png" is a small picture, except those naming
// "missing", which are not there.
//
// Run: fuzz_scene_file -max_len=16384 -dict=fuzz/scenefile/scenefile.dict [corpus folders]

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/fuzz_pictures.h"
#include "common/fuzz_support.h"
#include "platform/assets/data_sources.h"
#include "platform/base/log.h"
#include "platform/core/draw_tree.h"
#include "platform/scenefile/scene_cache.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/timeline.h"

namespace {

constexpr double kStep = 1.0 / 30;
constexpr std::size_t kMostAnimationsPlayed = 12;

const char* const kInner = R"({"format":"loom-scene","version":1,
 "root":{"type":"node","name":"innerRoot","size":[100,50],"children":[
  {"type":"sprite","name":"pic","picture":"inner.png","position":[10,10]},
  {"type":"emitter","name":"sparks","particles":"spark.plist"}]},
 "timeline":{"fps":30,"animations":[{"name":"wiggle","start":0,"end":10}],
  "tracks":[{"node":"pic","property":"rotation","keys":[[0,0],[10,90,"backInOut"]]}]}})";

const char* const kSpark = R"(<plist version="1.0"><dict>
 <key>capacity</key><integer>20</integer><key>life</key><real>0.5</real>
 <key>speed</key><real>100</real><key>picture</key><string>spark.png</string>
</dict></plist>)";

const loom::DataSources& sources() {
    static const loom::DataSources s = [] {
        const std::string& folder = fuzz::scratchFolder();
        fuzz::writeFile(folder + "inner.csb", kInner, std::char_traits<char>::length(kInner));
        fuzz::writeFile(folder + "spark.plist", kSpark, std::char_traits<char>::length(kSpark));
        loom::DataSources d;
        d.resolve = [folder](const std::string& name) -> std::string {
            if (name == "fuzz.csb" || name == "inner.csb" || name == "spark.plist")
                return folder + name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
                name.find("missing") == std::string::npos)
                return "memory:" + name;
            return "";
        };
        d.loadPicture = [](const std::string& path) -> loom::ImageRef {
            return path.rfind("memory:", 0) == 0 ? fuzz::smallPicture() : nullptr;
        };
        return d;
    }();
    return s;
}

void updateTree(loom::Node& node, double dt) {
    if (node.wantsUpdate()) node.update(dt);
    for (const auto& child : node.children()) updateTree(*child, dt);
}

void run(loom::Node& root, double dt, int steps) {
    for (int i = 0; i < steps; ++i) {
        root.stepActions(dt);
        updateTree(root, dt);
    }
}

void draw(loom::Node& root) {
    loom::DrawList list;
    loom::drawTree(root, list);
    fuzz::drawSmallFrame(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (loom::setLogEcho(false), true);
    (void)quiet;
    const loom::DataSources& src = sources();
    fuzz::writeFile(fuzz::scratchFolder() + "fuzz.csb", data, size);
    // Each input is a new file: nothing parsed from the one before may be reused.
    loom::scenefile::clearSceneCache();

    std::shared_ptr<loom::Node> root = loom::loadSceneTree("fuzz.csb", src);
    std::shared_ptr<loom::Timeline> timeline = loom::loadTimeline("fuzz.csb", src);
    root->enterTree();
    root->run(timeline);
    timeline->holdAt(0);
    run(*root, kStep, 1);
    draw(*root);

    const auto& animations = timeline->data().animations;
    for (std::size_t i = 0; i < animations.size() && i < kMostAnimationsPlayed; ++i) {
        const std::string& name = animations[i].name;
        if (timeline->animationSeconds(name) < 0) fuzz::fail("an animation lasts less than 0 s");
        timeline->play(name, /*loop=*/false);
        run(*root, kStep, 3);
        timeline->play(name, /*loop=*/true);
        run(*root, kStep, 3);
        run(*root, 3600.0, 1);  // a looping animation across a long stall
        timeline->pause();
        run(*root, kStep, 1);
        timeline->resume();
        run(*root, kStep, 1);
        draw(*root);
    }
    timeline->play("no such animation", true);
    timeline->holdAt(1000000);
    run(*root, kStep, 1);
    draw(*root);
    root->stopActions();
    root->exitTree();
    return 0;
}
