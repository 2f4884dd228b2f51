#pragma once
// Loading a scene file's node tree (FORMAT.md): plain nodes, sprites, particle emitters and
// embedded files become live nodes. The root carries the file's name as its source file, so
// that script lookups can be kept to one file's tree.
//
// Bad files never crash the game: a file that is missing, not a scene file or beyond the
// limits is logged with the reason and gives an empty node; a missing picture, particle
// file or embedded file is logged by name and its node stays, empty.

#include <memory>
#include <string>

#include "platform/assets/data_sources.h"
#include "platform/core/node.h"
#include "platform/scenefile/scene_parse.h"

namespace loom {

// Never null.
std::shared_ptr<Node> loadSceneTree(const std::string& file, const DataSources& sources,
                                    const scenefile::SceneLimits& limits = {});

// Whether FILE loads as a scene file (missing or bad ones are logged as above).
bool sceneFileLoads(const std::string& file, const DataSources& sources);

}  // namespace loom
