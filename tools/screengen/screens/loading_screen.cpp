// "loadingSc.csb": the loading scene's screen. "loadingAni" is a one-second loop (three paw
// prints hopping one after the other under a breathing "Loading..."); "Empty" fades the
// moving parts out in 0.5 s, the time the loading scene waits before the main menu.

#include "screen_registry.h"

namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr int kLoopEnd = 60;  // 1 s at 60 frames a second
constexpr int kEmptyStart = 70;
constexpr int kEmptyEnd = 100;
constexpr double kPawY = 220;
constexpr double kHop = 34;

void build(scenekit::SceneBuilder& b) {
    auto& root = b.root("loadingScreen").size(960, 640);
    root.sprite("bg", "misc/loadingBg.png").at(480, 320);
    root.sprite("loadingText", "misc/loadingText.png").at(480, 350);
    for (int i = 0; i < 3; ++i)
        root.sprite("paw" + std::to_string(i), "misc/loadingPaw.png")
            .at(400 + 80 * i, kPawY)
            .scale(0.6);

    auto& loop = b.animation("loadingAni", 0, kLoopEnd);
    loop.key("loadingText", Prop::Scale, 0, xy(1, 1), Ease::SineInOut)
        .key("loadingText", Prop::Scale, kLoopEnd / 2, xy(1.06, 1.06), Ease::SineInOut)
        .key("loadingText", Prop::Scale, kLoopEnd, xy(1, 1));
    for (int i = 0; i < 3; ++i) {
        const std::string paw = "paw" + std::to_string(i);
        const double x = 400 + 80 * i;
        const int up = 10 + 12 * i;  // each paw hops a fifth of a second after the one before
        loop.key(paw, Prop::Position, 0, xy(x, kPawY))
            .key(paw, Prop::Position, up - 10, xy(x, kPawY), Ease::QuadOut)
            .key(paw, Prop::Position, up, xy(x, kPawY + kHop), Ease::QuadIn)
            .key(paw, Prop::Position, up + 10, xy(x, kPawY))
            .key(paw, Prop::Position, kLoopEnd, xy(x, kPawY));
    }

    auto& empty = b.animation("Empty", kEmptyStart, kEmptyEnd);
    for (const char* node : {"loadingText", "paw0", "paw1", "paw2"})
        empty.key(node, Prop::Opacity, kEmptyStart, 255, Ease::QuadIn)
            .key(node, Prop::Opacity, kEmptyEnd, 0);
}

}  // namespace

SCREEN_FILE("scenes/loadingSc.csb", build);
