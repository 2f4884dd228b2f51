#pragma once
// The per-user folders: the writable folder (settings database, the photo file, downloaded
// promotion pictures) and the gallery folder the desktop host copies photos into.
// Both are reported with a trailing '/', because the game builds paths by appending a name.

#include <mutex>
#include <set>
#include <string>

namespace loom {

// One game's two folders; its context owns them. Safe to use from any thread.
class UserFolders {
  public:
    // $XDG_DATA_HOME/tuftalon/, else ~/.local/share/tuftalon/ (on Android the app's internal
    // storage, SDL_AndroidGetInternalStoragePath), unless set. Created (with its parents) on
    // every call when missing; a folder that cannot be made is logged once per path.
    std::string writable() const;
    // Replaces the default (the runner's --data-dir). An empty value goes back to the default.
    void setWritable(std::string dir);

    // $XDG_PICTURES_DIR/Tuftalon/, else ~/Pictures/Tuftalon/, unless set. Created like the
    // above.
    std::string gallery() const;
    void setGallery(std::string dir);

  private:
    std::string ensure(const std::string& dir) const;

    mutable std::mutex mutex_;
    std::string writable_;  // "" means the default
    std::string gallery_;
    mutable std::set<std::string> reportedFailures_;
};

// mkdir -p. True when the folder exists afterwards.
bool makeFolders(const std::string& dir);

}  // namespace loom
