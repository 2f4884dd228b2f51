#include "platform/core/node_search.h"

#include <vector>

namespace loom {
namespace {

std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Whether N and its ancestors, up to BOUND at most, carry the names of PARTS.
bool endsWith(const Node* n, const std::vector<std::string_view>& parts, const Node* bound) {
    for (size_t i = parts.size(); i-- > 0;) {
        if (!n || n->name() != parts[i]) return false;
        if (i > 0) {
            if (n == bound) return false;
            n = n->parent();
        }
    }
    return true;
}

Node* search(Node& n, const std::vector<std::string_view>& parts, const Node* bound) {
    if (endsWith(&n, parts, bound)) return &n;
    for (auto& c : n.children())
        if (Node* found = search(*c, parts, bound)) return found;
    return nullptr;
}

// Every tree loaded from FILE is looked in, in child order: when a file is loaded twice, a
// first copy that lacks the name (the game removed that node) does not hide the second.
Node* searchFiles(Node& n, std::string_view file, const std::vector<std::string_view>& parts) {
    if (n.sourceFile() == file) {
        if (Node* found = search(n, parts, &n)) return found;
    }
    for (auto& c : n.children())
        if (Node* found = searchFiles(*c, file, parts)) return found;
    return nullptr;
}

}  // namespace

Node* findTrailing(Node& root, std::string_view path) {
    auto parts = split(path);
    if (parts.empty()) return nullptr;
    return search(root, parts, &root);
}

Node* findTrailingInFile(Node& root, std::string_view file, std::string_view path) {
    auto parts = split(path);
    if (parts.empty()) return nullptr;
    return searchFiles(root, file, parts);
}

Node* findScriptNode(Node& root, std::string_view spec) {
    size_t colon = spec.find(':');
    if (colon == std::string_view::npos) return findTrailing(root, spec);
    return findTrailingInFile(root, spec.substr(0, colon), spec.substr(colon + 1));
}

}  // namespace loom
