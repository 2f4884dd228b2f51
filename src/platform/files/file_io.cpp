#include "platform/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace loom {
namespace {

void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// "<name>.tmp-<pid>-<n>": the temporary files writeFileAtomically makes for NAME.
bool isTemporaryOf(const std::string& entry, const std::string& name, pid_t* pid) {
    const std::string prefix = name + ".tmp-";
    if (entry.compare(0, prefix.size(), prefix) != 0) return false;
    const char* p = entry.c_str() + prefix.size();
    char* end = nullptr;
    long owner = std::strtol(p, &end, 10);
    if (end == p || *end != '-' || owner <= 0) return false;
    const char* n = end + 1;
    std::strtoul(n, &end, 10);
    if (end == n || *end != '\0') return false;
    *pid = static_cast<pid_t>(owner);
    return true;
}

// A process killed while writing leaves its temporary file behind (a whole photo's worth
// each time); the next write of the same file removes those whose writer is gone. Files of
// a living writer, this process included, are left alone.
void removeAbandonedTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string name =
        path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        pid_t owner = 0;
        if (!isTemporaryOf(e->d_name, name, &owner)) continue;
        if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        ::unlink((folder + "/" + e->d_name).c_str());
    }
    ::closedir(dir);
}

}  // namespace

bool writeAllToFd(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path,
                                                       std::size_t maxBytes, std::string* why) {
    // O_NONBLOCK so that opening a FIFO cannot hang; it is refused just below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        setWhy(why, errnoText("cannot open"));
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setWhy(why, "not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        setWhy(why, "file too large (" + std::to_string(st.st_size) + " bytes, limit " +
                        std::to_string(maxBytes) + ")");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    // The file may change while it is read: read until end of file, never past the limit.
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() >= cap) break;
            bytes.resize(std::min<std::size_t>(cap, bytes.size() + 65536));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string reason = errnoText("read error");
            ::close(fd);
            setWhy(why, reason);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        setWhy(why,
               "file too large (grew past the limit of " + std::to_string(maxBytes) + " bytes)");
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                         std::string* why) {
    removeAbandonedTemporaries(path);
    static std::atomic<unsigned> counter{0};
    std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setWhy(why, errnoText("cannot create temporary file"));
        return false;
    }
    auto fail = [&](const char* what) {
        std::string reason = errnoText(what);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        setWhy(why, reason);
        return false;
    };
    if (!writeAllToFd(fd, data, size)) return fail("write failed");
    if (::fsync(fd) != 0) return fail("fsync failed");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close failed");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed");
    // The rename itself is durable only once the folder is synced. The new file is in place
    // already, so a failure here is not reported as a failed write.
    int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace loom
