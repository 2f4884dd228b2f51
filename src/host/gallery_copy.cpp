#include "host/gallery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/file_io.h"
#include "platform/files/path_names.h"
#include "platform/files/user_folders.h"

namespace host {
namespace {

// A screenshot of a large screen is a few megabytes; far more is not our photo.
constexpr std::size_t kMaxPhotoBytes = 256u * 1024 * 1024;
// Gives up after this many taken names rather than loop for ever on a strange folder.
constexpr int kMaxNameTries = 1000;
// ".Tuftalon-copy.tmp-<pid>-<n>": hidden, and without ".png", so that no gallery shows a
// copy in progress.
constexpr const char* kTemporaryPrefix = ".Tuftalon-copy.tmp-";

std::string stampedName(std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    std::string name = std::string("Tuftalon_") + stamp;
    if (attempt > 1) name += "_" + std::to_string(attempt);
    return name + ".png";
}

// The writer's process id of a temporary copy's name, or 0 for any other name.
pid_t temporaryCopyOwner(const char* name) {
    const std::size_t prefix = std::strlen(kTemporaryPrefix);
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0) return 0;
    char* end = nullptr;
    long owner = std::strtol(name + prefix, &end, 10);
    if (end == name + prefix || *end != '-' || owner <= 0) return 0;
    const char* counter = end + 1;
    std::strtoul(counter, &end, 10);
    if (end == counter || *end != '\0') return 0;
    return static_cast<pid_t>(owner);
}

// Writes BYTES into a new temporary file in GALLERYDIR, synced; "" with *error set on failure
// (nothing is left behind then).
std::string writeTemporaryCopy(const std::string& galleryDir,
                               const std::vector<std::uint8_t>& bytes, int* error) {
    static std::atomic<unsigned> counter{0};
    std::string temp = loom::joinPath(galleryDir, kTemporaryPrefix + std::to_string(::getpid()) +
                                                      "-" + std::to_string(++counter));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = errno;
        return {};
    }
    bool ok = loom::writeAllToFd(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    *error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

// Gives TEMP the name PATH unless PATH exists; 0, EEXIST or another errno. A plain rename
// would replace an earlier photo that took the name meanwhile; a folder that cannot rename
// without replacing (some network file systems) gets a hard link instead, which also refuses
// an existing name.
int nameWithoutReplacing(const std::string& temp, const std::string& path) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(temp.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> copyIntoGallery(const std::string& source, const std::string& galleryDir,
                                           std::time_t when, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string readWhy;
    auto bytes = loom::readWholeFile(source, kMaxPhotoBytes, &readWhy);
    if (!bytes) return fail(source + ": " + readWhy);
    if (!loom::makeFolders(galleryDir)) return fail(galleryDir + ": cannot make the folder");

    int error = 0;
    std::string temp = writeTemporaryCopy(galleryDir, *bytes, &error);
    if (temp.empty()) return fail(galleryDir + ": " + std::strerror(error));
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        std::string path = loom::joinPath(galleryDir, stampedName(when, attempt));
        error = nameWithoutReplacing(temp, path);
        if (error == EEXIST) continue;
        if (error != 0) break;
        syncFolder(galleryDir);
        return path;
    }
    ::unlink(temp.c_str());
    if (error != 0 && error != EEXIST) return fail(galleryDir + ": " + std::strerror(error));
    return fail(galleryDir + ": no free name for the photo");
}

int removeAbandonedGalleryCopies(const std::string& galleryDir) {
    DIR* dir = ::opendir(galleryDir.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        pid_t owner = temporaryCopyOwner(e->d_name);
        if (owner == 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // still running (or not ours)
        if (::unlink(loom::joinPath(galleryDir, e->d_name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace host
