// The game's own path, a context's data sources: names through its file locator, pictures
// through its picture cache. Emptying that cache must not break loading a cached scene file
// again.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/context.h"
#include "platform/core/sprite.h"
#include "platform/image/png_encoder.h"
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
    loom::Context context;
    context.files().setAssetsRoot(dir.path());
    context.files().appendSearchPath("misc");
    std::filesystem::create_directories(dir.file("misc"));
    writePng(dir.file("misc/home.png"), 12, 7);
    scenekit::SceneBuilder b;
    b.root("root").sprite("home", "home.png");
    ASSERT_TRUE(b.write(dir.file("misc/menu.csb")));

    auto first = loom::loadSceneTree("menu.csb", context.dataSources());
    auto* home = dynamic_cast<loom::Sprite*>(first->child("home"));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->image());
    EXPECT_EQ(home->contentSize(), loom::Size(12, 7));
    home->image()->waitReady();  // drawn once, as a frame would

    // The picture changes on disk and the cache is emptied: the next load shows the new
    // picture, and the first tree keeps the one it has.
    writePng(dir.file("misc/home.png"), 5, 4);
    context.textures().purge();
    auto second = loom::loadSceneTree("menu.csb", context.dataSources());
    auto* again = dynamic_cast<loom::Sprite*>(second->child("home"));
    ASSERT_TRUE(again && again->image());
    EXPECT_EQ(again->contentSize(), loom::Size(5, 4));
    EXPECT_EQ(home->image()->width, 12);
    EXPECT_EQ(home->image()->pixels.size(), 12u * 7 * 4);
    // The second picture decodes in the background: let it finish before the folder goes.
    context.workers().waitUntilIdle();
}

}  // namespace
