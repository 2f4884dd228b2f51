// A salon's background file: the room, and a few glints on the mirror. The game holds its
// timeline at frame 0 all visit long, so frame 0 is the look; "BackAni" lets the glints
// twinkle if a screen ever plays it.

#include <string>

#include "salon_file.h"

namespace screengen::salon {
namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

// Over the mirror's glass and its bulbs, in the room picture's units.
constexpr Point kGlints[] = {{392, 448}, {560, 520}, {612, 318}};

}  // namespace

void buildBackgroundFile(scenekit::SceneBuilder& b, const char* rootName, const char* room) {
    b.fps(60);
    auto& root = b.root(rootName).size(960, 640);
    root.sprite("room", room).at(480, 320);
    for (int i = 0; i < 3; ++i)
        root.sprite("glint" + std::to_string(i), "particles/sparkle.png")
            .at(kGlints[i].x, kGlints[i].y)
            .blend(scenekit::Blend::Additive)
            .opacity(150);

    auto& twinkle = b.animation("BackAni", 0, 120);
    for (int i = 0; i < 3; ++i) {
        const std::string g = "glint" + std::to_string(i);
        const int peak = 20 + 40 * i;
        twinkle.key(g, Prop::Opacity, 0, 150.0)
            .key(g, Prop::Opacity, peak - 20, 150.0, Ease::SineInOut)
            .key(g, Prop::Opacity, peak, 255.0, Ease::SineInOut)
            .key(g, Prop::Opacity, peak + 20, 150.0)
            .key(g, Prop::Scale, 0, xy(1, 1))
            .key(g, Prop::Scale, peak - 20, xy(1, 1), Ease::SineInOut)
            .key(g, Prop::Scale, peak, xy(1.5, 1.5), Ease::SineInOut)
            .key(g, Prop::Scale, peak + 20, xy(1, 1))
            .key(g, Prop::Opacity, 120, 150.0);
    }
}

}  // namespace screengen::salon
