#pragma once
// Checks on the names the game asks for. Data files are named relative to the asset
// folders; a name that could reach outside them (an absolute path, a ".." step) is refused,
// because names can come from data files and feeds, not only from our own code.

#include <string>
#include <string_view>

namespace loom {

// True for a non-empty relative name without ".." steps, NUL bytes or backslashes.
bool isSafeRelativeName(std::string_view name);

// `folder` joined with `name`, with exactly one '/' between them.
std::string joinPath(std::string_view folder, std::string_view name);

// The folder with a trailing '/', as the game builds paths by appending a bare name.
std::string withTrailingSlash(std::string_view folder);

}  // namespace loom
