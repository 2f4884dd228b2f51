/*
 * Looks names up through an ordered list of folders, the assets root first and then the search
 * paths in the order they were appended. A hit returns the folder joined with the name, a miss or
 * a refused name returns an empty string, and only the refusal is expected to be logged. Because
 * the two look alike to the caller, the refusal tests read the captured trace as well.
 */
#include "platform/files/file_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::TraceCapture;

// The game's own layout: the root, then "Armatures", "misc", "scenes", "sounds", "promotion".
struct GameFolders {
    // Must stay declared before the locator, whose initializer reads dir.path(); members are
    // initialized in declaration order.
    ScratchFolder dir;
    loom::FileLocator locator{dir.path() + "/assets"};
    std::string asset(const std::string& name, const std::string& content) const {
        return dir.put("assets/" + name, content);
    }
    // The order of this list is the order of precedence, so "misc" beats "scenes" when both hold a
    // name.
    GameFolders() {
        for (const char* p : {"Armatures", "misc", "scenes", "sounds", "promotion"})
            locator.appendSearchPath(p);
    }
};

TEST(FileLocator, FirstFolderInOrderWins) {
    GameFolders g;
    std::string inRoot = g.asset("shared.png", "root");
    g.asset("misc/shared.png", "misc");
    std::string inMisc = g.asset("misc/both.csb", "misc");
    g.asset("scenes/both.csb", "scenes");
    std::string inSounds = g.asset("sounds/welcome.mp3", "x");
    std::string nested = g.asset("sounds/selection.mp3", "x");
    std::string deep = g.asset("promotion/promotion/BigBannerland.csb", "x");

    EXPECT_EQ(g.locator.fullPath("shared.png"), inRoot);
    EXPECT_EQ(g.locator.fullPath("both.csb"), inMisc);
    EXPECT_EQ(g.locator.fullPath("welcome.mp3"), inSounds);
    EXPECT_EQ(g.locator.fullPath("sounds/selection.mp3"), nested);
    // The name's own folder is kept while searching: assets/promotion/BigBannerland.csb does not
    // exist, so the match comes from the search folder "promotion" joined with
    // "promotion/BigBannerland.csb".
    EXPECT_EQ(g.locator.fullPath("promotion/BigBannerland.csb"), deep);
    EXPECT_EQ(g.locator.fullPath("missing.png"), "");
}

TEST(FileLocator, FolderOrderAndRootChange) {
    GameFolders g;
    g.locator.appendSearchPath("/opt/extra");
    auto folders = g.locator.searchFolders();
    // Seven is the root, the five folders of the fixture and the one added here. The absolute one
    // is not placed below the root; it only gains a closing slash.
    ASSERT_EQ(folders.size(), 7u);
    EXPECT_EQ(folders[0], g.dir.path() + "/assets/");
    EXPECT_EQ(folders[1], g.dir.path() + "/assets/Armatures/");
    EXPECT_EQ(folders[5], g.dir.path() + "/assets/promotion/");
    EXPECT_EQ(folders[6], "/opt/extra/");

    // Relative folders follow the root; a directory is never taken for a file.
    ScratchFolder other;
    std::string moved = other.put("sounds/welcome.mp3", "x");
    // This makes a directory named welcome.mp3 under "scenes", which is searched before "sounds",
    // so the lookup meets it first and has to pass over it.
    other.put("scenes/welcome.mp3/keep", "a folder, not a file");
    g.locator.setAssetsRoot(other.path());
    EXPECT_EQ(g.locator.fullPath("welcome.mp3"), moved);
}

TEST(FileLocator, NamesThatLeaveTheFoldersAreRefusedAndLogged) {
    GameFolders g;
    g.asset("misc/ok.png", "x");
    // Begins with two dots but is not a ".." path component, so a plain prefix test would refuse
    // it wrongly.
    std::string dotted = g.asset("..hidden.png", "x");
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {
        {"../secret.txt", false},
        {"misc/../../secret.txt", false},
        {"..", false},
        {"/etc/passwd", false},
        {"", false},
        {"misc\\ok.png", false},
        {"./misc/ok.png", true},
        {"..hidden.png", true},
    };
    // Lies one level above the assets root, exactly where "../secret.txt" leads. The file exists,
    // so an empty result can only come from the refusal, not from a failed search.
    g.dir.put("secret.txt", "must stay unreachable");
    for (const auto& c : cases) {
        // A new capture for each name keeps one name's refusal from counting for the next.
        TraceCapture trace;
        std::string got = g.locator.fullPath(c.name);
        if (c.allowed) {
            EXPECT_NE(got, "") << c.name;
            EXPECT_FALSE(trace.has({"refused"})) << c.name;
        } else {
            EXPECT_EQ(got, "") << c.name;
            EXPECT_TRUE(trace.has({"\"ev\":\"log\"", "refused"})) << c.name << "\n" << trace.dump();
        }
    }
    EXPECT_EQ(g.locator.fullPath("..hidden.png"), dotted);
}

// An empty root is how Android finds the files packed into the app: names stay relative and
// SDL's file streams open them there. On the desktop the same calls read below the current
// folder.
TEST(FileLocator, AnEmptyRootKeepsNamesRelative) {
    ScratchFolder dir;
    dir.put("scenes/MainMenu.csb", "{}");
    dir.put("welcome.mp3", "x");
    dir.put("misc/welcome.mp3/keep", "a folder, not a file");
    loom::FileLocator locator("");
    locator.appendSearchPath("misc");
    locator.appendSearchPath("scenes");
    // The empty root stays empty instead of becoming "/", which would turn each name into an
    // absolute path.
    EXPECT_EQ(locator.searchFolders(), (std::vector<std::string>{"", "misc/", "scenes/"}));

    // The current folder belongs to the whole process, so it is put back before the scratch folder
    // is removed. The checks in between are EXPECTs, which carry on after a failure and so still
    // reach the restore.
    std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(locator.fullPath("MainMenu.csb"), "scenes/MainMenu.csb");
    EXPECT_EQ(locator.fullPath("welcome.mp3"), "welcome.mp3");
    EXPECT_EQ(locator.fullPath("missing.png"), "");
    std::filesystem::current_path(before);
}

}  // namespace
