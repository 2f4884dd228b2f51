// "savePhoto": the photo file becomes a new gallery file every time, never replacing one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/promotion/ndk/trace_events.h"
#include "host/desktop_host.h"
#include "platform/files/scratch_folder.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::slurp;

// 2026-12-23 06:30:00 UTC; names are in local time, so tests read names back from results.
constexpr std::time_t kWhen = 1798007400;

struct SaveFixture {
    SaveFixture() : host(options()) {}
    host::HostOptions options() {
        host::HostOptions o;
        o.headless = true;
        o.writableDir = data.path() + "/";
        o.galleryDir = gallery.path() + "/Tuftalon/";
        o.clock = [] { return kWhen; };
        return o;
    }
    void save() { host.receive(R"({"calling_method_name":"savePhoto"})"); }
    std::vector<std::string> copies() {
        std::vector<std::string> out;
        for (auto& f : trace.of("gallery")) out.push_back(f["path"]);
        return out;
    }

    ScratchFolder data;
    ScratchFolder gallery;
    tuft_test::TraceEvents trace;
    host::DesktopHost host;
};

TEST(GalleryCopy, EverySaveMakesANewFileAndKeepsTheEarlierOnes) {
    SaveFixture f;
    f.data.put("GalleryImageName.png", "first photo");
    f.save();
    f.data.put("GalleryImageName.png", "second photo");
    f.save();
    f.save();

    auto paths = f.copies();
    ASSERT_EQ(paths.size(), 3u) << f.trace.dump();
    EXPECT_EQ(slurp(paths[0]), "first photo");
    EXPECT_EQ(slurp(paths[1]), "second photo");
    EXPECT_EQ(slurp(paths[2]), "second photo");
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_NE(paths[1], paths[2]);
    std::string first = std::filesystem::path(paths[0]).filename().string();
    EXPECT_EQ(first.rfind("Tuftalon_2026122", 0), 0u) << first;
    EXPECT_EQ(std::filesystem::path(paths[1]).filename().string(),
              first.substr(0, first.size() - 4) + "_2.png");
}

// A copy that worked says so for a moment, with or without ads; one that failed says nothing.
TEST(GalleryCopy, ACopyThatWorkedIsShownBrieflyAndOneThatFailedIsNot) {
    SaveFixture f;
    f.save();  // no photo yet
    loom::DrawList list;
    f.host.appendDraw(list);
    EXPECT_FALSE(f.host.savedNoticeShown());
    EXPECT_TRUE(list.quads().empty());

    f.data.put("GalleryImageName.png", "a photo");
    f.save();
    ASSERT_TRUE(f.host.savedNoticeShown());
    for (int i = 0; i < 30; ++i) f.host.update(1.0 / 30);
    list.clear();
    f.host.appendDraw(list);
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_NE(list.quads()[0].image, nullptr);
    EXPECT_FLOAT_EQ(list.quads()[0].color.a, 1.0f) << "fully shown a second after the save";
    for (int i = 0; i < 36; ++i) f.host.update(1.0 / 30);
    EXPECT_FALSE(f.host.savedNoticeShown())
        << "gone after " << host::DesktopHost::kSavedNoticeSeconds;
}

TEST(GalleryCopy, MissingOrUnreadablePhotoCopiesNothing) {
    SaveFixture f;
    f.save();
    std::filesystem::create_directory(f.data / "GalleryImageName.png");  // a folder, not a file
    f.save();
    EXPECT_TRUE(f.copies().empty());
    EXPECT_TRUE(f.trace.logged("photo not copied into the gallery")) << f.trace.dump();
    std::error_code ec;
    auto left = std::filesystem::directory_iterator(f.gallery.path() + "/Tuftalon", ec);
    EXPECT_TRUE(ec || left == std::filesystem::directory_iterator()) << "no stray files";
}

}  // namespace
