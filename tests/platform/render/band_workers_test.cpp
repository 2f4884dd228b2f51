/*
 * Checks how a pool of helper threads shares out the numbered bands of a frame. One pool is reused
 * for many frames, and the callback records who ran what in atomics that are read once run() has
 * returned.
 */
#include "platform/render/band_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace loom {
namespace {

TEST(BandWorkers, EveryBandRunsOnceAndNoThreadRunsTwoAtOnce) {
    BandWorkers workers(3);
    ASSERT_EQ(workers.helpers(), 3);
    // Frames after frames, with more bands than threads, fewer, and one.
    for (int frame = 0; frame < 200; ++frame) {
        const int bands = frame % 3 == 0 ? 1 : frame % 3 == 1 ? 2 : 13;
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
        // Three helpers and the caller make four threads, numbered 0 to 3.
        std::atomic<int> busy[4] = {};
        std::atomic<bool> overlapped = false, badThread = false;
        // Problems are only flagged here and asserted afterwards, since a failed ASSERT would
        // leave just this callback, not the test.
        workers.run(bands, [&](int band, int thread) {
            if (thread < 0 || thread > 3) {
                badThread = true;
                return;
            }
            if (busy[thread].fetch_add(1) != 0) overlapped = true;
            runs[static_cast<std::size_t>(band)].fetch_add(1);
            busy[thread].fetch_sub(1);
        });
        ASSERT_FALSE(badThread);
        ASSERT_FALSE(overlapped) << "frame " << frame;
        for (int b = 0; b < bands; ++b)
            ASSERT_EQ(runs[static_cast<std::size_t>(b)].load(), 1)
                << "frame " << frame << " band " << b;
    }
}

TEST(BandWorkers, WithoutHelpersTheCallerRunsEveryBand) {
    BandWorkers workers(0);
    std::vector<int> seen;
    // A plain vector is enough, as every call must come on the calling thread, in band order.
    workers.run(5, [&](int band, int thread) {
        EXPECT_EQ(thread, 0);
        seen.push_back(band);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace loom
