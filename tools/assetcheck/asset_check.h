#pragma once
// The data-file checker: loads a scene file as the game would (embedded files included)
// and names every expected node and animation it lacks.

#include <string>
#include <vector>

namespace assetcheck {

struct CheckOptions {
    // Folders where names inside the file (embedded files, pictures, particle files) are
    // looked up, after the checked file's own folder.
    std::vector<std::string> searchFolders;
};

struct CheckResult {
    bool loaded = false;
    std::string error;  // why the file did not load
    std::vector<std::string> missingNodes;
    std::vector<std::string> missingAnimations;
};

// Node names are paths of child names below the root ("frame/save"); animations are names
// on the file's timeline. A file that does not load lacks everything.
CheckResult checkScene(const std::string& path, const std::vector<std::string>& expectedNodes,
                       const std::vector<std::string>& expectedAnimations,
                       const CheckOptions& options = {});

// The missing names, nodes first then animations.
std::vector<std::string> checkSceneFile(const std::string& path,
                                        const std::vector<std::string>& expectedNodes,
                                        const std::vector<std::string>& expectedAnimations,
                                        const CheckOptions& options = {});

// "a,b/c" -> {"a", "b/c"}; empty items are dropped.
std::vector<std::string> splitList(const std::string& list);

}  // namespace assetcheck
