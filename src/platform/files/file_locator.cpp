/*
 * Turns a relative name into the path of an existing file by trying the root and then the appended
 * folders in order. The root and the list are shared under one mutex, and appended folders are
 * stored as given and joined to the root only at lookup, so a later root change moves the relative
 * ones too.
 */
#include "platform/files/file_locator.h"

#include <cstdlib>
#include <string>

#include "platform/base/log.h"
#include "platform/files/data_file.h"
#include "platform/files/path_names.h"

namespace loom {
namespace {

std::string defaultAssetsRoot() {
    const char* env = std::getenv("TUFT_ASSETS");
    return (env && *env) ? std::string(env) : std::string("assets");
}

// An empty root means names as they are: on Android, relative to the files packed into the
// app, which SDL's file streams open.
std::string rootFolder(const std::string& root) {
    return root.empty() ? root : withTrailingSlash(root);
}

}  // namespace

FileLocator::FileLocator() : root_(defaultAssetsRoot()) {}
FileLocator::FileLocator(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

void FileLocator::setAssetsRoot(std::string dir) {
    std::lock_guard lock(mutex_);
    root_ = std::move(dir);
}

std::string FileLocator::assetsRoot() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void FileLocator::appendSearchPath(std::string dir) {
    std::lock_guard lock(mutex_);
    appended_.push_back(std::move(dir));
}

void FileLocator::clearSearchPaths() {
    std::lock_guard lock(mutex_);
    appended_.clear();
}

std::vector<std::string> FileLocator::searchFolders() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> folders;
    folders.reserve(appended_.size() + 1);
    folders.push_back(rootFolder(root_));
    for (const auto& dir : appended_) {
        bool absolute = !dir.empty() && dir.front() == '/';
        // With root "assets", "misc" becomes "assets/misc/", while "/data" ignores the root and
        // becomes "/data/".
        folders.push_back(withTrailingSlash(absolute ? dir : joinPath(root_, dir)));
    }
    return folders;
}

std::string FileLocator::fullPath(std::string_view name) const {
    if (!isSafeRelativeName(name)) {
        logf("file name refused (must be relative, without \"..\"): \"%.*s\"",
             static_cast<int>(name.size()), name.data());
        return {};
    }
    // The loop runs over a copy, so the mutex is not held during the file checks. Locking it in
    // this function as well would deadlock, because searchFolders() takes it itself.
    for (const auto& folder : searchFolders()) {
        std::string candidate = folder + std::string(name);
        if (dataFileExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace loom
