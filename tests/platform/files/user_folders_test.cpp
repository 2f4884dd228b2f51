/*
 * Checks where the writable folder and the picture gallery land, from the environment by default
 * or from explicit settings, and that asking for either one creates it. Returned paths end in
 * exactly one slash, so callers can append a file name directly. The environment is shared by the
 * whole process, hence the guard that restores it after the test.
 */
#include "platform/files/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files/scratch_folder.h"

namespace {

using tuft_test::ScratchFolder;

// Sets environment variables for one test and puts the old values back.
class EnvOverride {
  public:
    // A null value unsets the variable. The old value is copied before the change, because the
    // pointer from getenv may not survive setenv; nullopt records "was not set", which differs
    // from set but empty.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        // Newest first matters when a name is set twice, as XDG_DATA_HOME is below: undoing in the
        // order of setting would end on the first override instead of the original value.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool isFolder(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(UserFolders, DefaultsFollowXdgThenHomeAndAreCreated) {
    ScratchFolder dir;
    EnvOverride env;
    env.set("HOME", (dir / "home").c_str());
    env.set("XDG_DATA_HOME", (dir / "data").c_str());
    env.set("XDG_PICTURES_DIR", nullptr);
    loom::UserFolders folders;

    EXPECT_EQ(folders.writable(), dir / "data/tuftalon/");
    EXPECT_TRUE(isFolder(dir / "data/tuftalon"));
    EXPECT_EQ(folders.gallery(), dir / "home/Pictures/Tuftalon/");
    EXPECT_TRUE(isFolder(dir / "home/Pictures/Tuftalon"));

    // A relative XDG value is not to be trusted; the home fallback applies.
    env.set("XDG_DATA_HOME", "relative/data");
    env.set("XDG_PICTURES_DIR", (dir / "pics").c_str());
    // The same object now gives other answers, so the environment is read at each ask and not once
    // at construction.
    EXPECT_EQ(folders.writable(), dir / "home/.local/share/tuftalon/");
    EXPECT_EQ(folders.gallery(), dir / "pics/Tuftalon/");
}

TEST(UserFolders, SetFoldersAreCreatedWithParentsAndEndInASlash) {
    ScratchFolder dir;
    loom::UserFolders folders;
    folders.setWritable(dir / "a/b/c");
    folders.setGallery(dir / "g/");
    EXPECT_EQ(folders.writable(), dir / "a/b/c/");
    EXPECT_TRUE(isFolder(dir / "a/b/c"));
    // A slash already present is not doubled.
    EXPECT_EQ(folders.gallery(), dir / "g/");

    // Removed while running: made again on the next ask.
    std::filesystem::remove_all(dir / "a");
    EXPECT_EQ(folders.writable(), dir / "a/b/c/");
    EXPECT_TRUE(isFolder(dir / "a/b/c"));
}

TEST(UserFolders, MakeFoldersFailsWhereAFileStands) {
    ScratchFolder dir;
    dir.put("file", "x");
    EXPECT_FALSE(loom::makeFolders(dir / "file/sub"));
    // The path exists, but a plain file there does not count as a folder made.
    EXPECT_FALSE(loom::makeFolders(dir / "file"));
    EXPECT_TRUE(loom::makeFolders(dir / "x/y"));
}

}  // namespace
