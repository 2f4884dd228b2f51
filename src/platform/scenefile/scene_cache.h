#pragma once
// Parsed scene files, cached by full path. Loading the same file again (every visit to a
// screen loads its files anew) reuses the parsed templates; a file written anew under the
// same name is noticed by its size and time and read again. Only data is cached, never
// pictures, so emptying the picture cache cannot leave a cached scene pointing at freed
// pictures.

#include <string>

#include "platform/assets/data_sources.h"
#include "platform/scenefile/scene_data.h"
#include "platform/scenefile/scene_parse.h"

namespace loom::scenefile {

// The parsed file FILE (a name resolved through SOURCES), or null with the reason in WHY.
SceneDataRef loadSceneData(const std::string& file, const DataSources& sources, std::string& why,
                           const SceneLimits& limits = {});

// Forgets every parsed file (for tests and tools).
void clearSceneCache();
size_t sceneCacheSize();

}  // namespace loom::scenefile
