// The game's own path: names through the shared file locator, pictures through the shared
// picture cache. Emptying that cache must not break loading a cached scene file again.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/sprite.h"
#include "platform/files/file_locator.h"
#include "platform/image/png_encoder.h"
#include "platform/image/texture_cache.h"
#include "platform/image/worker_pool.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/test_support.h"
#include "scenekit/scenekit.h"

namespace {

void writePng(const std::string& path, int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
    loom::PixelRows rows;
    rows.width = w;
    rows.height = h;
    rows.rgba = rgba.data();
    auto png = loom::encodePng(rows);
    ASSERT_TRUE(png);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
}

TEST(DefaultSources, PicturesComeThroughTheSearchPathAndSurviveACachePurge) {
    loomtest::TempDir dir;
    loom::FileLocator::shared().setAssetsRoot(dir.path());
    loom::FileLocator::shared().clearSearchPaths();
    loom::FileLocator::shared().appendSearchPath("misc");
    std::filesystem::create_directories(dir.file("misc"));
    writePng(dir.file("misc/home.png"), 12, 7);
    scenekit::SceneBuilder b;
    b.root("root").sprite("home", "home.png");
    ASSERT_TRUE(b.write(dir.file("misc/menu.csb")));

    auto first = loom::loadSceneTree("menu.csb");
    auto* home = dynamic_cast<loom::Sprite*>(first->child("home"));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->image());
    EXPECT_EQ(home->contentSize(), loom::Size(12, 7));
    home->image()->waitReady();  // drawn once, as a frame would

    // The picture changes on disk and the cache is emptied: the next load shows the new
    // picture, and the first tree keeps the one it has.
    writePng(dir.file("misc/home.png"), 5, 4);
    loom::TextureCache::shared().purge();
    auto second = loom::loadSceneTree("menu.csb");
    auto* again = dynamic_cast<loom::Sprite*>(second->child("home"));
    ASSERT_TRUE(again && again->image());
    EXPECT_EQ(again->contentSize(), loom::Size(5, 4));
    EXPECT_EQ(home->image()->width, 12);
    EXPECT_EQ(home->image()->pixels.size(), 12u * 7 * 4);
    // The second picture decodes in the background: let it finish before the folder goes.
    loom::WorkerPool::shared().waitUntilIdle();
}

}  // namespace
