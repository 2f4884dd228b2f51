// screengen ASSETS_DIR: writes every registered screen scene file under ASSETS_DIR.
#include <cstdio>
#include <set>

#include "screen_registry.h"

namespace screengen {
// The list is created on the first call, so the static Registrar objects can add to it whatever
// order the source files are initialised in.
std::vector<ScreenFile>& registry() {
    static std::vector<ScreenFile> files;
    return files;
}
}  // namespace screengen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screengen ASSETS_DIR\n");
        return 2;
    }
    std::string out = argv[1];
    std::set<std::string> seen;
    int failures = 0;
    for (const auto& file : screengen::registry()) {
        // The first registration of a path wins; a repeat is skipped and makes the run fail.
        if (!seen.insert(file.path).second) {
            std::fprintf(stderr, "screengen: %s is registered twice\n", file.path.c_str());
            ++failures;
            continue;
        }
        scenekit::SceneBuilder builder;
        file.build(builder);
        // A failed file is counted and the rest are still written.
        if (!builder.write(out + "/" + file.path)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
