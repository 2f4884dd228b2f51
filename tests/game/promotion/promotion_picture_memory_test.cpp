// A feed that names huge pictures: eleven 4096 x 4096 pictures of some 65 KB each, as a
// careless or hostile feed could send, pass the picture check (they are whole PNGs within
// its limits). Decoded whole they would be 64 MiB each; the panels must show each at the size
// of its place, decode it off the game thread, and keep all of them within one budget. The
// test's pictures are 2048 x 2048 (16 MiB each decoded whole).

#include <gtest/gtest.h>

#include <string>

#include "big_banner_and_more_app_rig.h"
#include "platform/image/png_fixtures.h"
#include "platform/image/texture_cache.h"
#include "promotion/big_banner_promotion.h"
#include "promotion/more_app_promotion.h"
#include "promotion_test_rig.h"
#include "services/settings_keys.h"

namespace {

using panel_test::PanelRig;
using panel_test::pictureOf;

constexpr int kTiles = MoreAppPromotion::kTileCount;

TEST(PromotionPictures, HugePicturesAreDecodedAtTheSizeOfTheirPlacesWithinOneBudget) {
    PanelRig p;
    // 2048 x 2048 keeps the test quick in sanitised builds; bench_visit_memory plays a
    // whole visit against 4096 x 4096 ones.
    const std::string huge = tuft_test::hugeRgbPng(2048, 2048);
    ASSERT_LT(huge.size(), 64u * 1024) << "small on the wire";
    p.server.serve("/mobileGameAd2.xml", 200, promotion_test::moreAppsFeed(p.server.baseUrl(), 11));
    for (int i = 0; i < kTiles; ++i)
        p.server.serve("/more/" + std::to_string(i) + ".png", 200, huge, "image/png");
    p.server.serve("/mobileGameAd.xml", 200,
                   promotion_test::bigBannerFeed(p.server.url("/p.png"), p.server.url("/l.png")));
    p.server.serve("/p.png", 200, huge, "image/png");
    p.server.serve("/l.png", 200, huge, "image/png");

    // The first panels ask for the feeds; the pictures pass the check as they arrive.
    auto first = MoreAppPromotion::createMoreAppPromotion(p.screen->game(), nullptr, p.screen);
    p.screen->add(first, 5);
    auto firstBanner =
        BigBannerPromotion::createBigBannerPromotion(p.screen->game(), nullptr, p.screen);
    p.screen->add(firstBanner, 4);
    ASSERT_TRUE(p.settleNetwork());
    ASSERT_TRUE(p.store().getBool(keys::downloadmoreapps));
    ASSERT_TRUE(p.store().getBool(keys::downloadBigBanner));

    const loom::PictureBudget& budget = p.screen->game().textures().outsidePictureBudget();
    const std::size_t heldBefore = budget.inUse();
    auto panel = MoreAppPromotion::createMoreAppPromotion(p.screen->game(), nullptr, p.screen);
    p.screen->add(panel, 5);
    auto banner = BigBannerPromotion::createBigBannerPromotion(p.screen->game(), nullptr, p.screen);
    p.screen->add(banner, 4);
    const loom::ImageRef own = pictureOf(panel->tile(0));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->width, 4096) << "the panel opens at once, before any picture is decoded";

    ASSERT_TRUE(p.settleNetwork());
    for (int i = 0; i < kTiles; ++i) {
        const loom::ImageRef shown = pictureOf(panel->tile(i));
        ASSERT_NE(shown, nullptr) << i;
        EXPECT_NE(shown, own) << "tile " << i << " shows its downloaded picture";
        const loom::Size box = panel->tile(i)->contentSize();
        EXPECT_LE(shown->width, box.width) << "tile " << i;
        EXPECT_LE(shown->height, box.height) << "tile " << i;
    }
    const loom::ImageRef wide = pictureOf(banner->picture());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 720);
    EXPECT_EQ(wide->height, 420);
    // Eleven tiles and a banner hold some 2.5 MB; whole they would have held 208 MiB.
    EXPECT_LT(budget.inUse() - heldBefore, 4u * 1024 * 1024);
    // Each decode works in a few rows; the whole visit's peak stays far below the budget.
    EXPECT_LT(budget.peak(), 8u * 1024 * 1024);
}

}  // namespace
