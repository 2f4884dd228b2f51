#include "platform/image/texture_cache.h"

#include <gtest/gtest.h>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/image/png_fixtures.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::TraceCapture;

struct CacheRig {
    ScratchFolder dir;
    loom::FileLocator locator{dir.path()};
    loom::WorkerPool pool{2};
    loom::GameThreadQueue queue;
    loom::TextureCache cache{locator, pool, queue};
};

std::uint8_t redOf(const loom::ImageRef& img) {
    return img ? img->pixels[0] : 0;
}

TEST(TextureCache, SharesAPictureUntilPurgedThenReadsTheFileAgain) {
    CacheRig rig;
    std::string path = rig.dir.put("GalleryImageName.png", tuft_test::solidPng(4, 4, 10, 0, 0));
    auto first = rig.cache.loadFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(rig.cache.loadFile(path), first);

    // The photo is taken again under the same name.
    rig.dir.put("GalleryImageName.png", tuft_test::solidPng(4, 4, 20, 0, 0));
    EXPECT_EQ(redOf(rig.cache.loadFile(path)), 10) << "cached until purged";
    rig.cache.purge();
    EXPECT_EQ(rig.cache.size(), 0u);
    auto second = rig.cache.loadFile(path);
    EXPECT_EQ(redOf(second), 20);
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(redOf(first), 10) << "a sprite still holding the old picture keeps it";
}

TEST(TextureCache, NamesGoThroughTheSearchPath) {
    CacheRig rig;
    rig.locator.appendSearchPath("misc");
    std::string inMisc = rig.dir.put("misc/soundOn.png", tuft_test::solidPng(1, 1, 7, 7, 7));
    auto img = rig.cache.loadNamed("soundOn.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->path, inMisc);
    EXPECT_EQ(rig.cache.find(inMisc), img);

    TraceCapture trace;
    EXPECT_FALSE(rig.cache.loadNamed("nothere.png"));
    EXPECT_FALSE(rig.cache.loadNamed("../outside.png"));
    EXPECT_TRUE(trace.has({"picture nothere.png not found"})) << trace.dump();
    EXPECT_TRUE(trace.has({"refused", "../outside.png"})) << trace.dump();
    // A failure is not cached: the picture can still arrive (a download finishing).
    rig.dir.put("nothere.png", tuft_test::solidPng(1, 1, 1, 1, 1));
    EXPECT_TRUE(rig.cache.loadNamed("nothere.png"));
}

TEST(TextureCache, PreloadDecodesOnWorkersAndAddsOnTheGameThread) {
    CacheRig rig;
    std::string a = rig.dir.put("a.png", tuft_test::solidPng(8, 8, 1, 0, 0));
    std::string b = rig.dir.put("b.png", tuft_test::solidPng(8, 8, 2, 0, 0));
    std::string bad = rig.dir.put("bad.png", "nope");
    int done = 0;
    rig.cache.preload({a, b, bad}, [&] { ++done; });
    rig.pool.waitUntilIdle();
    EXPECT_EQ(rig.cache.size(), 0u) << "nothing lands before the game thread runs its queue";
    rig.queue.runPending();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(redOf(rig.cache.find(a)), 1);
    EXPECT_EQ(redOf(rig.cache.find(b)), 2);
    EXPECT_FALSE(rig.cache.find(bad));

    // A purge between the request and the arrival wins over the stale decode.
    std::string c = rig.dir.put("c.png", tuft_test::solidPng(8, 8, 3, 0, 0));
    rig.cache.preload({c}, [&] { ++done; });
    rig.pool.waitUntilIdle();
    rig.cache.purge();
    rig.queue.runPending();
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(rig.cache.find(c));
}

TEST(TextureCache, APreloadFinishingAfterItsCacheIsGoneIsHarmless) {
    ScratchFolder dir;
    std::string a = dir.put("a.png", tuft_test::solidPng(8, 8, 1, 0, 0));
    loom::FileLocator locator{dir.path()};
    loom::WorkerPool pool{1};
    loom::GameThreadQueue queue;
    bool done = false;
    {
        loom::TextureCache cache{locator, pool, queue};
        cache.preload({a}, [&] { done = true; });
        pool.waitUntilIdle();
    }
    queue.runPending();
    EXPECT_TRUE(done);
}

}  // namespace
