#pragma once
// Parses the JSON text of a scene file into templates (FORMAT.md). Embedded files are not
// followed here: they are resolved when the tree is loaded or checked.

#include <string>
#include <string_view>

#include "platform/scenefile/scene_data.h"

namespace loom::scenefile {

struct SceneLimits {
    size_t maxFileBytes = 16u << 20;
    size_t maxNodes = 20000;  // per tree, embedded files included
    int maxDepth = 64;
    int maxEmbedDepth = 16;
    size_t maxKeys = 200000;
    float maxCoordinate = 1e6f;
    float maxScale = 1e4f;
    int maxFrame = 1000000;
};

// Returns null and sets `why` (a reason without the file name) when the text is not a
// valid scene file. `file` is stored in the result.
SceneDataRef parseScene(std::string_view text, const std::string& file, std::string& why,
                        const SceneLimits& limits = {});

}  // namespace loom::scenefile
