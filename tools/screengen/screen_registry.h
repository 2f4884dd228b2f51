#pragma once
// Each screen's scene files register a writer here; screengen runs them all.
//
//   SCREEN_FILE("scenes/exitMenu.csb", [](scenekit::SceneBuilder& b) { ... });
//
// The path is relative to the assets folder; the folder decides how the game finds it
// (scenes/ and promotion/ are on the search path).

#include <functional>
#include <string>
#include <vector>

#include "scenekit/scenekit.h"

namespace screengen {

struct ScreenFile {
    std::string path;
    std::function<void(scenekit::SceneBuilder&)> build;
};

std::vector<ScreenFile>& registry();

struct Registrar {
    Registrar(std::string path, std::function<void(scenekit::SceneBuilder&)> build) {
        registry().push_back({std::move(path), std::move(build)});
    }
};

}  // namespace screengen

#define SCREENGEN_CAT2(a, b) a##b
#define SCREENGEN_CAT(a, b) SCREENGEN_CAT2(a, b)
#define SCREEN_FILE(path, ...) \
    static ::screengen::Registrar SCREENGEN_CAT(screenFile_, __LINE__)(path, __VA_ARGS__)
