/*
 * Feeds the frame-time overlay known times, then checks its average or renders its quads with the
 * software renderer and probes single pixels.
 */
#include "platform/render/stats_overlay.h"

#include <gtest/gtest.h>

#include "platform/render/software_renderer.h"
#include "platform/render/test_pictures.h"

namespace loom {
namespace {

TEST(StatsOverlay, OffByDefaultAndDrawsBarsWhenOn) {
    StatsOverlay overlay;
    DrawList list;
    overlay.addFrameTime(0.010);
    overlay.appendTo(list);
    EXPECT_TRUE(list.quads().empty()) << "the overlay must be off unless asked for";

    overlay.setEnabled(true);
    overlay.addFrameTime(0.050);  // over the budget
    overlay.addFrameTime(-1);     // nonsense is ignored
    // The 0.010 recorded while the overlay was off counts too: (0.010 + 0.050) / 2 = 0.030. Had -1
    // been kept, the average would be negative.
    EXPECT_NEAR(overlay.averageSeconds(), 0.030, 1e-6);
    overlay.appendTo(list);
    SoftwareRenderer r;
    r.draw(list);
    Image f = r.readFrame();
    // Top-left corner: a green bar then a red one, each 3 pixels wide, at the panel's foot.
    testing::Rgba green = testing::pixelAt(f, 7, 125), red = testing::pixelAt(f, 10, 125);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 80);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 80);
    EXPECT_EQ(testing::pixelAt(f, 500, 300), (testing::Rgba{0, 0, 0, 255}));
}

TEST(StatsOverlay, KeepsOnlyTheLatestFrames) {
    StatsOverlay overlay;
    for (int i = 0; i < StatsOverlay::kFrames; ++i) overlay.addFrameTime(1.0);
    // A second full round must push out every 1.0; a single one left would lift the average above
    // 0.01.
    for (int i = 0; i < StatsOverlay::kFrames; ++i) overlay.addFrameTime(0.01);
    EXPECT_NEAR(overlay.averageSeconds(), 0.01, 1e-6);
}

}  // namespace
}  // namespace loom
