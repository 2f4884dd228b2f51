/*
 * Runs loom::TextureCache against real files, a worker pool and a game-thread queue. loadFile and
 * loadNamed hand back decoded pictures, while request answers with the size first and leaves the
 * pixels to a worker or to the draw that needs them. Where timing matters, a test parks the only
 * worker on a promise, so that whatever gets decoded meanwhile was decoded by the test's own
 * thread. Reports to the game thread run when the test calls runPending().
 */
#include "platform/image/texture_cache.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "platform/base/draw_list.h"
#include "platform/core/draw_tree.h"
#include "platform/core/sprite.h"

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/image/png_fixtures.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::TraceCapture;

// The cache is built from the locator, pool and queue, so it is declared last: members are built
// in order and destroyed in reverse, and the cache goes before anything it was given.
struct CacheRig {
    ScratchFolder dir;
    loom::FileLocator locator{dir.path()};
    loom::WorkerPool pool{2};
    loom::GameThreadQueue queue;
    loom::TextureCache cache{locator, pool, queue};
};

// A missing picture reads as 0, so the tests give their pictures a red above 0. This does not wait
// for pixels: a picture from request() has to be ready first.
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
    // The cache is empty although first still holds its picture: purging does not spare pictures
    // in use, or the next load would still give a red of 10.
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
    // find() takes the full path the name resolved to, so a picture loaded by name is the same
    // entry as one loaded by path.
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

TEST(TextureCache, AnsweredPicturesHaveTheirSizeAtOnceAndTheirPixelsByTheTimeTheyAreDrawn) {
    CacheRig rig;
    std::string a = rig.dir.put("a.png", tuft_test::solidPng(8, 4, 1, 0, 0));
    auto img = rig.cache.request(a);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 8);
    EXPECT_EQ(img->height, 4);
    EXPECT_EQ(rig.cache.request(a), img) << "one copy however often it is asked for";
    loom::DrawList list;
    // Without gatherPictures(), retain() itself comes back only when the picture has its pixels.
    list.retain(img);
    ASSERT_TRUE(img->ready()) << "a draw never goes on with a picture still decoding";
    EXPECT_EQ(img->pixels.size(), 8u * 4 * 4);
    EXPECT_EQ(redOf(img), 1);
    EXPECT_EQ(rig.cache.loadFile(a), img);

    TraceCapture trace;
    // Neither file has a header to take a size from, so request() refuses at once instead of
    // handing out a picture that fails later.
    EXPECT_FALSE(rig.cache.request(rig.dir.put("text.png", "nope")));
    EXPECT_FALSE(rig.cache.request(rig.dir / "missing.png"));
    EXPECT_TRUE(trace.has({"picture", "text.png", "not loaded"})) << trace.dump();
    EXPECT_TRUE(trace.has({"picture", "missing.png", "not loaded"})) << trace.dump();
}

// With the only worker held up, a frame that needs a picture decodes it itself instead of
// waiting behind the queue.
TEST(TextureCache, ADrawDecodesAPictureNoWorkerHasBegun) {
    ScratchFolder dir;
    loom::FileLocator locator{dir.path()};
    // A single worker, unlike the rig's two: one parked job then stops all background decoding.
    loom::WorkerPool pool{1};
    loom::GameThreadQueue queue;
    loom::TextureCache cache{locator, pool, queue};
    // Declared after the pool, so an early return from a failed ASSERT destroys the promise first.
    // A broken promise also ends wait(), and the worker is not left stuck.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    pool.post([released] { released.wait(); });

    auto img = cache.request(dir.put("a.png", tuft_test::solidPng(2, 2, 9, 0, 0)));
    ASSERT_TRUE(img);
    EXPECT_FALSE(img->ready());
    loom::DrawList list;
    list.retain(img);
    EXPECT_EQ(redOf(img), 9);
    // This has to come before waitUntilIdle(), which would otherwise wait for ever on the parked
    // job.
    release.set_value();
    pool.waitUntilIdle();
}

TEST(TextureCache, APictureWhoseDataIsDamagedShowsTransparentAndLeavesTheCache) {
    CacheRig rig;
    std::string good = tuft_test::solidPng(16, 16, 200, 0, 0);
    std::string path = rig.dir.put("cut.png", good.substr(0, good.size() / 2));
    // Capturing starts before the request, because a worker may report the damage as soon as the
    // picture is queued.
    TraceCapture trace;
    auto img = rig.cache.request(path);
    ASSERT_TRUE(img) << "the header is whole, so the picture is handed out";
    img->waitReady();
    EXPECT_EQ(img->pixels, std::vector<std::uint8_t>(16 * 16 * 4, 0));
    EXPECT_TRUE(trace.has({"cut.png", "shows as transparent"})) << trace.dump();
    // Runs what was posted to the game thread; the cache is checked for the entry only after that.
    rig.queue.runPending();
    EXPECT_FALSE(rig.cache.find(path)) << "a mended file is read again";
}

TEST(TextureCache, PreloadReportsOnTheGameThreadOnceEveryPictureIsDecoded) {
    CacheRig rig;
    std::string a = rig.dir.put("a.png", tuft_test::solidPng(8, 8, 1, 0, 0));
    std::string b = rig.dir.put("b.png", tuft_test::solidPng(8, 8, 2, 0, 0));
    std::string bad = rig.dir.put("bad.png", "nope");
    int done = 0;
    // The unreadable third file counts as finished too: it neither holds the report back nor
    // causes a second one.
    rig.cache.preload({a, b, bad}, [&] { ++done; });
    rig.pool.waitUntilIdle();
    EXPECT_EQ(done, 0) << "the report runs on the game thread";
    rig.queue.runPending();
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(rig.cache.find(a) && rig.cache.find(a)->ready());
    EXPECT_EQ(redOf(rig.cache.find(b)), 2);
    EXPECT_FALSE(rig.cache.find(bad));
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
        // The decoding is over before the cache is destroyed, but its report has not run yet; the
        // queue outlives the cache and delivers it afterwards.
        pool.waitUntilIdle();
    }
    queue.runPending();
    EXPECT_TRUE(done);
}

}  // namespace

namespace {

// What a frame covers no pixel of needs no pixels: nodes at opacity 0, squashed by a zero
// scale or wholly off screen are left out of the draw list, so their pictures stay in the
// background queue (here held up behind a job that never lets the only worker go) until a
// frame shows them.
TEST(TextureCache, AFrameDecodesOnlyThePicturesItShows) {
    ScratchFolder dir;
    loom::FileLocator locator{dir.path()};
    loom::WorkerPool pool{1};
    loom::GameThreadQueue queue;
    loom::TextureCache cache{locator, pool, queue};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    pool.post([released] { released.wait(); });

    loom::Node root;
    // Each sprite gets a file of its own. With one shared picture, a single visible sprite would
    // make it ready for all of them.
    auto add = [&](const char* file, loom::Point at) {
        auto s = std::make_shared<loom::Sprite>(
            cache.request(dir.put(file, tuft_test::solidPng(20, 20, 1, 2, 3))));
        s->setPosition(at);
        root.add(s);
        return s;
    };
    auto shown = add("shown.png", {100, 100});
    add("clear.png", {100, 100})->setOpacity(0);
    add("squashed.png", {100, 100})->setScale(0);
    add("offscreen.png", {-100, 100});
    // The picture is 20 wide and centred on x = -9, so it spans -19 to 1 and just reaches the
    // screen; the one at -100 ends at -90.
    auto edge = add("edge.png", {-9, 100});  // one pixel column on screen

    loom::DrawList frame;
    frame.setVisibleArea({0, 0, 960, 640});
    loom::drawTree(root, frame);
    // Five sprites are in the tree, but only shown and edge leave a quad.
    EXPECT_EQ(frame.quads().size(), 2u);
    for (const auto& child : root.children()) {
        const auto& image = static_cast<loom::Sprite&>(*child).image();
        const bool wanted = child == shown || child == edge;
        EXPECT_EQ(image->ready(), wanted) << image->path;
    }
    release.set_value();
    pool.waitUntilIdle();
    for (const auto& child : root.children())
        EXPECT_TRUE(static_cast<loom::Sprite&>(*child).image()->ready())
            << "the rest in the background";
}

}  // namespace

namespace {

// A frame's pictures are gathered while the stage draws and decoded together at the end: put
// ahead of everything the workers have queued, and by the drawing thread from the other end.
TEST(TextureCache, AFrameGathersItsPicturesAndHasThemDecodedAheadOfTheQueue) {
    ScratchFolder dir;
    loom::FileLocator locator{dir.path()};
    loom::WorkerPool pool{1};
    loom::GameThreadQueue queue;
    loom::TextureCache cache{locator, pool, queue};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    pool.post([released] { released.wait(); });
    std::vector<std::string> order;
    // Guards order while the jobs add to it from the worker. Both are locals the jobs refer to, so
    // the pool must be idle before the test returns.
    std::mutex orderLock;
    pool.post([&] {
        std::lock_guard lock(orderLock);
        order.push_back("queued first");
    });
    pool.postUrgent([&] {
        std::lock_guard lock(orderLock);
        order.push_back("urgent");
    });

    auto a = cache.request(dir.put("a.png", tuft_test::solidPng(4, 4, 1, 0, 0)));
    auto b = cache.request(dir.put("b.png", tuft_test::solidPng(4, 4, 2, 0, 0)));
    loom::DrawList frame;
    // From here retain() only collects pictures, and the decoding is put off until
    // waitForPictures().
    frame.gatherPictures();
    frame.retain(a);
    frame.retain(b);
    EXPECT_FALSE(a->ready() || b->ready()) << "gathered, not waited for one by one";
    // The worker is still parked, so the calling thread has to decode both pictures itself or this
    // would never return.
    frame.waitForPictures();
    EXPECT_EQ(redOf(a), 1);
    EXPECT_EQ(redOf(b), 2);
    release.set_value();
    pool.waitUntilIdle();
    // Only the two plain jobs write to order, so this shows that postUrgent() overtakes a job
    // posted earlier; it says nothing about when the pictures were decoded.
    EXPECT_EQ(order, (std::vector<std::string>{"urgent", "queued first"}));
}

}  // namespace
