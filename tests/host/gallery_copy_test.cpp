// "savePhoto": the photo file becomes a new gallery file every time, never replacing one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/promotion/ndk/trace_events.h"
#include "host/desktop_host.h"
#include "host/gallery_copy.h"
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

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The copy is killed part-way: a file-size limit below the photo's size with SIGXFSZ left
// at its default ends the copying process in the middle of its write, as a kill would. No
// cut photo may show in the gallery, and the next start of the host clears what was left.
TEST(GalleryCopy, ACopyKilledPartWayLeavesNoCutPhotoAndTheNextStartClearsItsRemains) {
    SaveFixture f;
    const std::string photo(200000, 'p');
    f.data.put("GalleryImageName.png", photo);
    const std::string gallery = f.gallery.path() + "/Tuftalon";
    std::filesystem::create_directories(gallery);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit small = {65536, 65536};
        ::setrlimit(RLIMIT_FSIZE, &small);
        host::copyIntoGallery(f.data / "GalleryImageName.png", gallery, kWhen);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
        << "the copy was not cut short (status " << status << ")";
    for (const auto& name : namesIn(gallery))
        EXPECT_FALSE(name.size() > 4 && name.substr(name.size() - 4) == ".png")
            << "a cut photo shows in the gallery: " << name;
    EXPECT_FALSE(namesIn(gallery).empty()) << "the killed copy should have left its temporary";

    host::DesktopHost started(f.options());
    EXPECT_TRUE(namesIn(gallery).empty()) << "left after a start: " << namesIn(gallery)[0];
    f.save();
    ASSERT_EQ(f.copies().size(), 1u) << f.trace.dump();
    EXPECT_EQ(slurp(f.copies()[0]), photo);
}

// A copy running in another process is not a killed one: its temporary file stays.
TEST(GalleryCopy, AStartLeavesALivingCopyAndOtherFilesAlone) {
    ScratchFolder gallery;
    const std::string living = ".Tuftalon-copy.tmp-" + std::to_string(::getppid()) + "-3";
    for (const auto& name : {living, std::string("Tuftalon_20261223_063000.png"),
                             std::string(".Tuftalon-copy.tmp-x-1"), std::string("notes.txt")})
        gallery.put(name, "keep");
    EXPECT_EQ(host::removeAbandonedGalleryCopies(gallery.path()), 0);
    EXPECT_EQ(namesIn(gallery.path()).size(), 4u);
}

}  // namespace
