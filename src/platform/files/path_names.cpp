/*
 * Checks and joins path names purely as text, without touching the file system.
 */
#include "platform/files/path_names.h"

namespace loom {

bool isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // A backslash is a separator on some hosts; refusing it keeps names portable.
    if (name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // Compares whole steps: "a/../b" is refused, "a..b" passes. The last step ends at the name's
    // size, which moves start past it and ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    // Without a folder the name is returned unchanged, even its leading slashes.
    if (out.empty()) return std::string(name);
    if (out.back() != '/') out.push_back('/');
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out.append(name);
    return out;
}

// An empty folder becomes "/", the file system root, so callers that mean "no folder" must not
// pass it.
std::string withTrailingSlash(std::string_view folder) {
    std::string out(folder);
    if (out.empty() || out.back() != '/') out.push_back('/');
    return out;
}

}  // namespace loom
