/*
 * Checks a size-limited read and a write that replaces its target by way of a temporary file and a
 * rename. Each failure is provoked for real: a missing parent folder, a folder at the target, a
 * file size limit hit in mid-write. After a failure the tests look at the reason given and count
 * the folder's entries, since a forgotten temporary shows only as one entry too many.
 */
#include "platform/files/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/scratch_folder.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::slurp;

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Counts direct entries only; a subfolder is one entry, whatever it holds.
int filesIn(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesTheRest) {
    ScratchFolder dir;
    std::string path = dir.put("data.bin", std::string("ab\0cd", 5));
    auto got = loom::readWholeFile(path, 5);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, bytesOf(std::string("ab\0cd", 5)));
    EXPECT_EQ(loom::readWholeFile(dir.put("empty", ""), 5)->size(), 0u);

    std::string why;
    EXPECT_FALSE(loom::readWholeFile(path, 4, &why));
    EXPECT_NE(why.find("too large"), std::string::npos) << why;
    EXPECT_FALSE(loom::readWholeFile(dir / "missing", 100, &why));
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
    EXPECT_FALSE(loom::readWholeFile(dir.path(), 100, &why));
    EXPECT_EQ(why, "not a regular file");
    // A FIFO with no writer would block a plain open forever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(loom::readWholeFile(dir / "fifo", 100, &why));
    EXPECT_EQ(why, "not a regular file");
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
    ScratchFolder dir;
    std::string path = dir.put("photo.png", "old content that is longer");
    auto fresh = bytesOf("new");
    ASSERT_TRUE(loom::writeFileAtomically(path, fresh.data(), fresh.size()));
    EXPECT_EQ(slurp(path), "new");
    EXPECT_EQ(filesIn(dir.path()), 1);

    std::string why;
    // Parent folders are not made on the way, so this fails while creating the temporary, before
    // any rename is tried.
    EXPECT_FALSE(loom::writeFileAtomically(dir / "no/such/folder/x", fresh.data(), 3, &why));
    EXPECT_NE(why.find("temporary"), std::string::npos) << why;
    // A folder standing at the target: the rename fails and nothing is left behind.
    std::filesystem::create_directory(dir / "taken");
    dir.put("taken/inside", "x");
    EXPECT_FALSE(loom::writeFileAtomically(dir / "taken", fresh.data(), 3, &why));
    EXPECT_NE(why.find("rename"), std::string::npos) << why;
    // The two entries are photo.png and the folder "taken"; a third would be a leftover temporary.
    EXPECT_EQ(filesIn(dir.path()), 2);
}

// A disk that fills up half way through the write: the old file must survive whole.
// The file size limit is set in a child process so that it cannot touch other tests.
TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileWhole) {
    ScratchFolder dir;
    const std::string old(10000, 'o');
    std::string path = dir.put("GalleryImageName.png", old);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit. Returning from the test would run its destructors, and
    // the ScratchFolder one would delete the folder that the parent still inspects.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child. The limit of 4096 is well under the 100000 bytes to be written, so the failure
        // comes after part of the data is out.
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::uint8_t> big(100000, 'n');
        bool ok = loom::writeFileAtomically(path, big.data(), big.size());
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so that is ruled out first. The
    // status is inverted: 0 means the write reported failure, 1 that it claimed success.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have been reported as failed";
    EXPECT_EQ(slurp(path), old);
    EXPECT_EQ(filesIn(dir.path()), 1);
}

}  // namespace
