#include "host/gallery_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

std::string stampedName(std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    std::string name = std::string("Tuftalon_") + stamp;
    if (attempt > 1) name += "_" + std::to_string(attempt);
    return name + ".png";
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

    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        std::string path = loom::joinPath(galleryDir, stampedName(when, attempt));
        // O_EXCL: the name is ours only if nobody had it, so no earlier photo is replaced.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail(path + ": " + std::strerror(errno));
        }
        bool ok = loom::writeAllToFd(fd, bytes->data(), bytes->size()) && ::fsync(fd) == 0;
        int savedErrno = ok ? 0 : errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            savedErrno = errno;
        }
        if (!ok) {
            // A half-written copy would look like a broken photo in the gallery.
            ::unlink(path.c_str());
            return fail(path + ": " + std::strerror(savedErrno));
        }
        return path;
    }
    return fail(galleryDir + ": no free name for the photo");
}

}  // namespace host
