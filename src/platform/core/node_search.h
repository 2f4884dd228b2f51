#pragma once
// Finding nodes the way the test scripts name them.

#include <string_view>

#include "platform/core/node.h"

namespace loom {

// The first node under ROOT (ROOT included), depth first in child order, whose own name and
// its ancestors' names end with the names of PATH: "frame/save" matches .../frame/save.
Node* findTrailing(Node& root, std::string_view path);
// The same, looking only inside trees whose root carries source file FILE; the matched
// names must lie inside such a tree (its root included).
Node* findTrailingInFile(Node& root, std::string_view file, std::string_view path);
// "File.csb:a/b" or "a/b": the script form of a node name.
Node* findScriptNode(Node& root, std::string_view spec);

}  // namespace loom
