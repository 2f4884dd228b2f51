// A photo write cut short by a killed process leaves its temporary file beside the photo;
// the next write of the photo removes it, and never touches a living writer's file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fault_fixture.h"
#include "platform/files/file_io.h"

namespace faults {
namespace {

pid_t deadProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(AbandonedTemporaries, TheNextWriteRemovesOnlyThoseOfWritersThatAreGone) {
    TempFolder folder;
    const std::string photo = folder / "GalleryImageName.png";
    const std::string dead = photo + ".tmp-" + std::to_string(deadProcess()) + "-1";
    const std::string mine = photo + ".tmp-" + std::to_string(::getpid()) + "-999";
    const std::string parent = photo + ".tmp-" + std::to_string(::getppid()) + "-1";
    const std::string other = folder / "gameName0.png.tmp-" + std::to_string(deadProcess()) + "-1";
    const std::string lookalike = photo + ".tmp-notapid";
    for (const auto& f : {dead, mine, parent, other, lookalike}) writeFile(f, "half");
    const std::string png = pngOf(2, 2, 1, 2, 3);
    ASSERT_TRUE(loom::writeFileAtomically(photo, reinterpret_cast<const std::uint8_t*>(png.data()),
                                          png.size()));
    EXPECT_EQ(fileBytes(photo), png);
    EXPECT_FALSE(std::filesystem::exists(dead)) << "a killed writer's file stays for good";
    for (const auto& f : {mine, parent, other, lookalike})
        EXPECT_TRUE(std::filesystem::exists(f))
            << f << " is not an abandoned temporary of the photo";
}

}  // namespace
}  // namespace faults
