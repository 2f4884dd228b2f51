#pragma once
// The per-user folders: the writable folder (settings database, the photo file, downloaded
// promotion pictures) and the gallery folder the desktop host copies photos into.
// Both are reported with a trailing '/', because the game builds paths by appending a name.

#include <string>

namespace loom {

// $XDG_DATA_HOME/tuftalon/, else ~/.local/share/tuftalon/ (on Android the app's internal
// storage, SDL_AndroidGetInternalStoragePath), unless set. Created (with its
// parents) on every call when missing; a folder that cannot be made is logged once per path.
std::string writableFolder();
// Replaces the default (the runner's --data-dir). An empty value goes back to the default.
void setWritableFolder(std::string dir);

// $XDG_PICTURES_DIR/Tuftalon/, else ~/Pictures/Tuftalon/, unless set. Created like the above.
std::string galleryFolder();
void setGalleryFolder(std::string dir);

// mkdir -p. True when the folder exists afterwards.
bool makeFolders(const std::string& dir);

}  // namespace loom
