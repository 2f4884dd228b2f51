// The window path end to end: the same script run in a window (under Xvfb) and headless
// shows the same picture. Without a display the test says so and skips.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "desktop_run.h"
#include "platform/base/log.h"
#include "platform/image/png_decoder.h"

namespace {

using desktoptest::RunFolder;
using desktoptest::runTuftalon;

TEST(WindowRun, ShowsTheSamePictureAsTheHeadlessRun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (ctest does)";
    const std::string script = "wait 2.5\nshot frame.png\n";
    RunFolder headless;
    auto h = runTuftalon(headless, script, {"--no-ads"});
    ASSERT_EQ(h.status, 0) << h.err;
    loom::setLogEcho(false);
    auto b = loom::loadPngFile((h.dir / "frame.png").string());
    ASSERT_TRUE(b);
    // The window run is the same program without --headless: as the game picks (our frames
    // under Xvfb), and with SDL's renderer drawing every quad, as on a GPU.
    for (const char* draw : {"auto", "sdl"}) {
        SCOPED_TRACE(draw);
        RunFolder windowed;
        auto w = runTuftalon(windowed, script, {"--window", "--draw", draw});
        ASSERT_EQ(w.status, 0) << w.err;
        auto a = loom::loadPngFile((w.dir / "frame.png").string());
        ASSERT_TRUE(a);
        ASSERT_EQ(a->width, b->width);
        ASSERT_EQ(a->height, b->height);
        double total = 0;
        int worst = 0;
        for (size_t i = 0; i < a->pixels.size(); ++i) {
            int d = std::abs(int(a->pixels[i]) - int(b->pixels[i]));
            total += d;
            worst = std::max(worst, d);
        }
        double mean = total / double(a->pixels.size());
        // Filtering and rounding differ a little between OpenGL and our rasterizer.
        EXPECT_LT(mean, 2.0) << "worst channel difference " << worst;
    }
}

}  // namespace
