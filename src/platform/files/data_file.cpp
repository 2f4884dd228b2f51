/*
 * Stamps and reads data files in two steps: a stat of the path decides what may be opened, then an
 * SDL stream supplies the bytes or, for a packed file, the size. Whole and partial reads share one
 * capped loop, which cannot report an error itself, so the whole-file read finds a broken read by
 * comparing the length with the announced size. Nothing is kept between calls; each one looks at
 * the path again.
 */
#include "platform/files/data_file.h"

#include <SDL_rwops.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace loom {
namespace {

void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

enum class PlainKind { Regular, NotRegular, Absent };

// st holds data only when kind is not Absent, and error only when it is, so check kind before
// using either.
struct PlainFile {
    PlainKind kind = PlainKind::Absent;
    struct stat st {};
    int error = 0;  // errno of a failed stat
};

// Packed files have relative names only; an absolute path that is no plain file is missing.
bool mayBePacked(const PlainFile& plain, const std::string& path) {
    return plain.kind == PlainKind::Absent && !path.empty() && path.front() != '/';
}

PlainFile lookAtPlainFile(const std::string& path) {
    PlainFile f;
    // Any stat failure counts as Absent, a denied folder as much as a missing name. The saved
    // errno becomes the reason given when the packed lookup fails too.
    if (::stat(path.c_str(), &f.st) != 0) {
        f.error = errno;
        return f;
    }
    f.kind = S_ISREG(f.st.st_mode) ? PlainKind::Regular : PlainKind::NotRegular;
    return f;
}

struct StreamCloser {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, StreamCloser>;

// Opens a plain regular file or, where there is no plain file, a packed one.
Stream openStream(const std::string& path, std::string* why) {
    PlainFile plain = lookAtPlainFile(path);
    if (plain.kind == PlainKind::NotRegular) {
        setWhy(why, "not a regular file");
        return nullptr;
    }
    if (plain.kind == PlainKind::Absent && !mayBePacked(plain, path)) {
        setWhy(why, std::string("cannot open: ") + std::strerror(plain.error));
        return nullptr;
    }
    // Cleared so that a nonzero value after a failed open cannot stem from an earlier call; if it
    // is still zero, SDL's text is used.
    errno = 0;
    Stream stream(SDL_RWFromFile(path.c_str(), "rb"));
    if (stream) return stream;
    // SDL's own text repeats the path; the system's reason says more.
    if (plain.kind == PlainKind::Absent)
        setWhy(why, std::string("cannot open: ") + std::strerror(plain.error));
    else
        setWhy(why, std::string("cannot open: ") + (errno ? std::strerror(errno) : SDL_GetError()));
    return nullptr;
}

// Reads until the end of the stream, never more than `cap` bytes.
std::vector<std::uint8_t> readUpTo(SDL_RWops* stream, std::size_t cap) {
    std::vector<std::uint8_t> bytes;
    // Room for the announced size and one byte more, so the end is found without growing.
    const Sint64 announced = SDL_RWsize(stream);
    if (announced > 0)
        bytes.reserve(std::min<std::size_t>(cap, static_cast<std::size_t>(announced) + 1));
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() >= cap) break;
            // With 200000 bytes announced and a larger cap, the buffer gets at least 200001, so
            // the read after the last byte still has room to ask for more and learn that the file
            // has ended. Small or unknown sizes start with 65536 bytes, unless the cap is lower.
            bytes.resize(std::min<std::size_t>(
                cap, std::max<std::size_t>(bytes.capacity(), bytes.size() + 65536)));
        }
        std::size_t n = SDL_RWread(stream, bytes.data() + got, 1, bytes.size() - got);
        // Zero means the end of the file or a read error alike; the caller has to tell them apart
        // by length.
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

bool dataFileExists(const std::string& path) {
    return dataFileStamp(path).has_value();
}

std::optional<DataFileStamp> dataFileStamp(const std::string& path, std::string* why) {
    PlainFile plain = lookAtPlainFile(path);
    if (plain.kind == PlainKind::Regular) {
        // Seconds and nanoseconds go into one number, 2 s and 5 ns giving 2000000005, so two
        // writes within the same second can still differ.
        return DataFileStamp{static_cast<std::uintmax_t>(plain.st.st_size),
                             static_cast<std::int64_t>(plain.st.st_mtim.tv_sec) * 1000000000 +
                                 plain.st.st_mtim.tv_nsec};
    }
    if (plain.kind == PlainKind::NotRegular) {
        setWhy(why, "not a regular file");
        return std::nullopt;
    }
    Stream packed(mayBePacked(plain, path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr);
    if (!packed) {
        setWhy(why, std::string("cannot open: ") + std::strerror(plain.error));
        return std::nullopt;
    }
    Sint64 size = SDL_RWsize(packed.get());
    // SDL gives a negative size when it cannot tell; cast to unsigned that would become huge, so
    // it is stamped as 0.
    return DataFileStamp{size > 0 ? static_cast<std::uintmax_t>(size) : 0, 0};
}

std::optional<std::vector<std::uint8_t>> readDataFile(const std::string& path, std::size_t maxBytes,
                                                      std::string* why) {
    Stream stream = openStream(path, why);
    if (!stream) return std::nullopt;
    Sint64 size = SDL_RWsize(stream.get());
    if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
        setWhy(why, "file too large (" + std::to_string(size) + " bytes, limit " +
                        std::to_string(maxBytes) + ")");
        return std::nullopt;
    }
    // One byte past the limit tells a file that grew while it was read.
    const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::vector<std::uint8_t> bytes = readUpTo(stream.get(), cap);
    if (bytes.size() > maxBytes) {
        setWhy(why,
               "file too large (grew past the limit of " + std::to_string(maxBytes) + " bytes)");
        return std::nullopt;
    }
    // Skipped when SDL announced no size, since there is then nothing to compare with.
    if (size > 0 && bytes.size() < static_cast<std::uint64_t>(size)) {
        setWhy(why, "read error after " + std::to_string(bytes.size()) + " of " +
                        std::to_string(size) + " bytes");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> readDataFileHead(const std::string& path,
                                                          std::size_t count, std::string* why) {
    Stream stream = openStream(path, why);
    if (!stream) return std::nullopt;
    // A short result is no failure here: a read error midway returns the bytes got so far, perhaps
    // none.
    return readUpTo(stream.get(), count);
}

}  // namespace loom
