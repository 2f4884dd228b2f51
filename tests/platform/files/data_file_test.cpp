/*
 * Runs the size-limited reader, the head reader, the stamp and the existence check against real
 * files in a scratch folder. The limit is inclusive: a file of exactly that many bytes is read,
 * one byte more is refused. Refusal reasons are compared as whole strings, so rewording one in the
 * loader breaks these tests.
 */
#include "platform/files/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files/scratch_folder.h"

namespace {

using tuft_test::ScratchFolder;

std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(DataFile, ReadsWholeFilesUpToTheLimit) {
    ScratchFolder dir;
    // The explicit length keeps the zero byte inside the string; built from the bare literal it
    // would end after "ab", and a reader that stops at a zero byte would pass.
    const std::string content("ab\0cd", 5);
    std::string path = dir.put("data.bin", content);
    auto got = loom::readDataFile(path, 5);
    ASSERT_TRUE(got);
    EXPECT_EQ(text(*got), content);
    EXPECT_EQ(loom::readDataFile(dir.put("empty", ""), 5)->size(), 0u);
    // Big enough to take several reads.
    std::string big(300000, 'x');
    // A last byte unlike the rest exposes a tail that was lost or repeated from an earlier read.
    big.back() = 'y';
    auto whole = loom::readDataFile(dir.put("big.bin", big), big.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(text(*whole), big);

    auto head = loom::readDataFileHead(path, 3);
    ASSERT_TRUE(head);
    EXPECT_EQ(text(*head), std::string("ab\0", 3));
    // Asking for more than the file holds is no error: 100 wanted, 5 given.
    EXPECT_EQ(loom::readDataFileHead(path, 100)->size(), 5u);
}

TEST(DataFile, RefusalsSayWhy) {
    ScratchFolder dir;
    std::string path = dir.put("data.bin", "12345");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        std::string reason;
    };
    const Case cases[] = {
        {path, 4, "file too large (5 bytes, limit 4)"},
        {dir / "missing.png", 100, "cannot open: No such file or directory"},
        {dir.path(), 100, "not a regular file"},
        // A FIFO with no writer would block the game thread if it were opened.
        {dir / "fifo", 100, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(loom::readDataFile(c.path, c.limit, &why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
        // The row with limit 4 is left out because stamp and existence check take no limit and
        // would accept that 5-byte file.
        if (c.limit == 100) {
            why.clear();
            EXPECT_FALSE(loom::dataFileStamp(c.path, &why)) << c.path;
            EXPECT_EQ(why, c.reason) << c.path;
            EXPECT_FALSE(loom::dataFileExists(c.path)) << c.path;
        }
    }
}

TEST(DataFile, StampFollowsTheFile) {
    ScratchFolder dir;
    std::string path = dir.put("scene.csb", "{}");
    auto before = loom::dataFileStamp(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->size, 2u);
    EXPECT_NE(before->mtime, 0);
    EXPECT_TRUE(loom::dataFileExists(path));
    // The size goes from 2 to 11 bytes, so the stamps differ even when both writes get the same
    // modification time.
    dir.put("scene.csb", "{\"root\":{}}");
    auto after = loom::dataFileStamp(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->size, 11u);
    EXPECT_FALSE(*after == *before);
}

}  // namespace
