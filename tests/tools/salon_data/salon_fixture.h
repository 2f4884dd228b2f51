#pragma once
// The salon's data files as the game loads them: from the generated assets folder through
// the game's search folders, pictures decoded for real (their sizes make the buttons'
// boxes), the animal root placed as the salon places it and its timeline attached and held
// at frame 0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/assets/data_sources.h"
#include "platform/core/node.h"
#include "platform/image/png_decoder.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/timeline.h"

namespace salondata {

inline std::filesystem::path assetsDir() {
    const char* env = std::getenv("TUFT_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path(TUFT_BINARY_DIR) / "assets";
}

// The game's search folders below the assets root, in its order.
inline const char* const kSearchFolders[] = {"",        "Armatures/", "misc/",
                                             "scenes/", "sounds/",    "promotion/"};

struct Sources {
    loom::DataSources data;
    std::shared_ptr<std::set<std::string>> missingPictures =
        std::make_shared<std::set<std::string>>();

    Sources() {
        data.resolve = [](const std::string& name) -> std::string {
            if (name.empty()) return "";
            for (const char* dir : kSearchFolders) {
                const auto p = assetsDir() / (std::string(dir) + name);
                if (std::filesystem::is_regular_file(p)) return p.string();
            }
            return "";
        };
        data.loadPicture = [missing = missingPictures](const std::string& full) {
            auto img = full.empty() ? nullptr : loom::loadPngFile(full);
            if (!img) missing->insert(full);
            return img;
        };
    }
};

// One loaded file with its timeline attached to its root.
struct Loaded {
    Sources sources;
    std::shared_ptr<loom::Node> root;
    std::shared_ptr<loom::Timeline> timeline;

    explicit Loaded(const std::string& file) {
        root = loom::loadSceneTree(file, sources.data);
        timeline = loom::loadTimeline(file, sources.data);
        root->run(timeline);
        timeline->holdAt(0);
    }
    loom::Node* operator[](const std::string& path) const { return root->findPath(path); }

    // Plays ANIMATION once (or looping) and lets SECONDS pass in game steps of 1/30 s.
    void play(const std::string& animation, double seconds, bool loop = false) {
        EXPECT_TRUE(timeline->play(animation, loop)) << animation;
        wait(seconds);
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) timeline->step(1.0 / 30);
    }
};

// The salon places the animal root at (480, 320) with anchor (0.5, 0.5); its 960 x 640 then
// coincides with the screen.
inline std::unique_ptr<Loaded> loadAnimalFile(const std::string& file) {
    auto l = std::make_unique<Loaded>(file);
    l->root->setAnchor({0.5f, 0.5f});
    l->root->setPosition(480, 320);
    return l;
}

// A node's box on the screen (its parent's transform applied to its own box).
inline loom::Rect screenBox(const loom::Node& n) {
    return n.parent() ? n.parent()->toWorld().applyToRect(n.boundingBox()) : n.boundingBox();
}

inline const loom::Rect kScreen{0, 0, 960, 640};

// A finger on the screen can touch this node's box.
inline bool inReach(const loom::Node& n) {
    const loom::Rect b = screenBox(n);
    return !b.empty() && b.intersects(kScreen);
}

// Boxes that share more than a sliver (touching edges do not count).
inline bool overlap(const loom::Rect& a, const loom::Rect& b) {
    constexpr float kSliver = 0.5f;
    return a.minX() + kSliver < b.maxX() && b.minX() + kSliver < a.maxX() &&
           a.minY() + kSliver < b.maxY() && b.minY() + kSliver < a.maxY();
}

inline std::string describe(const loom::Rect& r) {
    return "[" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + " .. " +
           std::to_string(r.maxX()) + ", " + std::to_string(r.maxY()) + "]";
}

struct Animal {
    const char* file;
    const char* scissorShow;
    const char* curlA;  // the curls the rollers set and the straightener clears
};
inline const Animal kAnimals[] = {
    {"SpaCat.csb", "ScissorWorking", "Ch/MainBone/BodyupperBone/faceBone/HairBone/curlHair0"},
    {"Spagiraff.csb", "ScissorWorking",
     "Ch/MainBone/BodyBone/faceBone/hairBone1/hairBone2/CurlHair"},
    {"SpaLion.csb", "ScissorWorking", "Ch/MainBone/faceBone/HairBackBone/CuralHair"},
    {"SpaTiger.csb", "ScissorCutting", "Ch/MainBone/BodyBone/faceBone/HairBone/curalHair"}};

}  // namespace salondata
