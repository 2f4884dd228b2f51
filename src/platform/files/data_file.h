#pragma once
// Reading the game's data files (scene files, particle files, pictures, sounds) through SDL's
// file streams. On Android SDL_RWFromFile opens the files packed into the app (a name
// relative to the package's assets) as well as plain files, so the phone and the desktop
// share one path; the desktop reads its data files through the same calls, so its tests
// exercise them. Plain files are looked at first: a folder, FIFO or device is refused
// before it is opened (a FIFO would block the game), and a relative name that is no plain
// file is looked for among the packed ones. Safe to use from any thread.
//
// Reasons (in *why) say what was wrong; callers name the file in their log lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loom {

// Size and modification time, so caches notice a file written anew. A packed file has no
// time of its own (0): it changes only with the app.
struct DataFileStamp {
    std::uintmax_t size = 0;
    std::int64_t mtime = 0;
    bool operator==(const DataFileStamp&) const = default;
};

// True for a regular plain file, or (when there is no plain file of that name) a packed
// one that opens.
bool dataFileExists(const std::string& path);

// The stamp of a file dataFileExists accepts; nothing otherwise (the reason in *why).
std::optional<DataFileStamp> dataFileStamp(const std::string& path, std::string* why = nullptr);

// The whole file, refused (nothing, reason in *why) when it is missing, not a regular file,
// unreadable, or larger than maxBytes (also when it grows past them while being read).
std::optional<std::vector<std::uint8_t>> readDataFile(const std::string& path, std::size_t maxBytes,
                                                      std::string* why = nullptr);

// The first `count` bytes (fewer when the file is shorter), for sniffing a file's type.
std::optional<std::vector<std::uint8_t>> readDataFileHead(const std::string& path,
                                                          std::size_t count,
                                                          std::string* why = nullptr);

}  // namespace loom
