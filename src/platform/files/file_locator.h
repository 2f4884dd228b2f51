#pragma once
// Where the game's data files are found. The default search path is the assets root; the
// game appends more folders in order ("Armatures", "misc", ...), and a name resolves to the
// first folder that has it, so both "welcome.mp3" and "sounds/selection.mp3" are found.
// Relative search paths are taken below the assets root; an empty root leaves names
// relative (on Android SDL's file streams then open the files packed into the app). Files
// are looked for through those streams (data_file.h). Safe to use from any thread.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace loom {

class FileLocator {
  public:
    // The assets root starts as $TUFT_ASSETS, else "assets".
    FileLocator();
    explicit FileLocator(std::string assetsRoot);

    void setAssetsRoot(std::string dir);
    std::string assetsRoot() const;

    // Appends a folder at the end of the list (never in front). Relative folders live below
    // the assets root, and follow it when the root changes.
    void appendSearchPath(std::string dir);
    void clearSearchPaths();
    // Every folder searched, in order, each ending in '/' (an empty root stays ""): the
    // assets root first.
    std::vector<std::string> searchFolders() const;

    // The full path of the first folder's file called `name`, or "" when none has it.
    // Unsafe names (absolute, "..") are refused with a log line and give "".
    std::string fullPath(std::string_view name) const;

  private:
    mutable std::mutex mutex_;
    std::string root_;
    std::vector<std::string> appended_;
};

}  // namespace loom
