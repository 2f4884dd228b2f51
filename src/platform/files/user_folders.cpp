#include "platform/files/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

#include "platform/base/log.h"
#include "platform/files/path_names.h"

namespace loom {
namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    std::vector<char> buf(16384);
    struct passwd pw;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return "/tmp";
}

// XDG variables count only when set to an absolute path; a relative one is to be ignored.
std::string xdgOr(const char* variable, const char* fallbackBelowHome) {
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return v;
    return joinPath(homeFolder(), fallbackBelowHome);
}

// The folder the system gives the app for its own files: on Android the app's private files
// folder (what Java's getFilesDir() names, so the host's Java side finds the photo there),
// on the desktop the XDG data folder.
std::string defaultWritableFolder() {
#if defined(__ANDROID__)
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return internal;
    logf("no internal storage path from Android (%s)", SDL_GetError());
#endif
    return joinPath(xdgOr("XDG_DATA_HOME", ".local/share"), "tuftalon");
}

}  // namespace

std::string UserFolders::ensure(const std::string& dir) const {
    std::string folder = withTrailingSlash(dir);
    if (!makeFolders(folder)) {
        const int error = errno;
        std::lock_guard lock(mutex_);
        if (reportedFailures_.insert(folder).second)
            logf("cannot create folder %s: %s", folder.c_str(), std::strerror(error));
    }
    return folder;
}

bool makeFolders(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos <= dir.size()) {
        size_t next = dir.find('/', pos);
        if (next == std::string::npos) next = dir.size();
        partial = dir.substr(0, next);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        pos = next + 1;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string UserFolders::writable() const {
    std::string chosen;
    {
        std::lock_guard lock(mutex_);
        chosen = writable_;
    }
    if (chosen.empty()) chosen = defaultWritableFolder();
    return ensure(chosen);
}

void UserFolders::setWritable(std::string dir) {
    std::lock_guard lock(mutex_);
    writable_ = std::move(dir);
}

std::string UserFolders::gallery() const {
    std::string chosen;
    {
        std::lock_guard lock(mutex_);
        chosen = gallery_;
    }
    if (chosen.empty()) chosen = joinPath(xdgOr("XDG_PICTURES_DIR", "Pictures"), "Tuftalon");
    return ensure(chosen);
}

void UserFolders::setGallery(std::string dir) {
    std::lock_guard lock(mutex_);
    gallery_ = std::move(dir);
}

}  // namespace loom
