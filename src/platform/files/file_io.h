#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loom {

// Reads a regular file whole. Refuses (nullopt, reason in *why) a missing file, a
// non-regular one (a FIFO would block the game) and one larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path,
                                                       std::size_t maxBytes,
                                                       std::string* why = nullptr);

// Replaces `path` with `data` so that a reader, a crash or a power cut sees either the old
// file whole or the new one whole: a temporary file in the same folder, fsync, rename over
// the target, fsync of the folder. On failure the temporary file is removed, the old file
// is untouched and the reason is in *why. Temporary files of `path` that a killed writer left
// behind are removed first.
bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                         std::string* why = nullptr);

// Writes all `size` bytes to an open descriptor, going on after short writes and
// interrupted calls. False on any other write error (errno says which).
bool writeAllToFd(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace loom
