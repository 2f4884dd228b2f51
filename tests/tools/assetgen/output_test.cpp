// The generated data files: complete for every path the salon can build, deterministic,
// within the budgets (size on disk, no picture larger than the screen).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/group.h"
#include "core/runner.h"
#include "pictures/hair_styles.h"
#include "pictures/rig.h"
#include "test_support.h"

namespace assetgen {
namespace {
using testing::assetsDir;
using testing::readAll;

TEST(AssetgenOutput, EveryHairPictureTheSalonCanAskForExists) {
    std::vector<std::string> missing;
    auto need = [&](const std::string& rel) {
        if (!std::filesystem::exists(assetsDir() / rel)) missing.push_back(rel);
    };
    for (Animal a : kAnimals) {
        for (int s = 1; s <= kStyles; ++s)
            for (int c = 1; c <= kColours; ++c)
                need(std::string(styleFolder(a)) + std::to_string(s) + "/" + std::to_string(c) +
                     ".png");
        if (hasBackHair(a))
            for (int c = 1; c <= kColours; ++c)
                need(std::string(backColourFolder(a)) + std::to_string(c) + ".png");
    }
    for (int n = 1; n <= 12; ++n) {
        need("HairStyle/bottle/" + std::to_string(n) + ".png");
        need("HairStyleSelection/" + std::to_string(n) + ".png");
    }
    for (const char* cut :
         {"CatHair/2.png", "GiraffHair/1.png", "lionHair/1.png", "TigerHair/2.png"})
        need(cut);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

TEST(AssetgenOutput, LooksMatchTheStyleSelectionTable) {
    // "StyleNo" n goes with this animal and "HairColour"; the card must show the same.
    const struct {
        int look;
        Animal animal;
        int colour;
    } table[] = {{1, Animal::Cat, 7},       {2, Animal::Tiger, 4},   {3, Animal::Giraffe, 1},
                 {4, Animal::Cat, 2},       {5, Animal::Giraffe, 3}, {6, Animal::Lion, 7},
                 {7, Animal::Cat, 6},       {8, Animal::Tiger, 11},  {9, Animal::Lion, 1},
                 {10, Animal::Giraffe, 10}, {11, Animal::Lion, 11},  {12, Animal::Tiger, 8}};
    for (const auto& row : table) {
        EXPECT_EQ(lookAnimal(row.look), row.animal) << row.look;
        EXPECT_EQ(lookColour(row.look), row.colour) << row.look;
    }
}

// Width and height from a PNG's header.
bool pngSize(const std::filesystem::path& p, uint32_t& w, uint32_t& h) {
    const std::string s = readAll(p);
    if (s.size() < 24 || s.compare(1, 3, "PNG") != 0) return false;
    auto be = [&](size_t o) {
        return (uint32_t(uint8_t(s[o])) << 24) | (uint32_t(uint8_t(s[o + 1])) << 16) |
               (uint32_t(uint8_t(s[o + 2])) << 8) | uint32_t(uint8_t(s[o + 3]));
    };
    w = be(16);
    h = be(20);
    return true;
}

TEST(AssetgenOutput, StaysWithinTheBudgets) {
    uintmax_t total = 0;
    std::vector<std::string> tooBig, broken;
    for (const auto& e : std::filesystem::recursive_directory_iterator(assetsDir())) {
        if (!e.is_regular_file()) continue;
        total += e.file_size();
        if (e.path().extension() != ".png") continue;
        uint32_t w = 0, h = 0;
        if (!pngSize(e.path(), w, h))
            broken.push_back(e.path().string());
        else if (w > 960 || h > 640)
            tooBig.push_back(e.path().string());
    }
    EXPECT_LT(total, 60u * 1000 * 1000) << total << " bytes";
    EXPECT_TRUE(tooBig.empty()) << tooBig.front();
    EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST(AssetgenOutput, RowButtonsLeaveAGapAtTheirSpacing) {
    // Neighbours in a row of buttons, by their centres' distance: home and sound stand 70 apart
    // on the play-mode selection; the salon puts home, sound, camera and done 80 apart (camera
    // and done, the way on after the finish, are drawn bigger). Wider, and neighbours' boxes
    // overlap, so a tap there goes to the wrong one.
    struct Pair {
        const char *left, *right;
        uint32_t spacing;
    };
    const Pair rows[] = {{"home.png", "soundOn.png", 70},    {"home.png", "soundOff.png", 70},
                         {"home.png", "soundOn.png", 80},    {"soundOn.png", "camera.png", 80},
                         {"soundOff.png", "camera.png", 80}, {"camera.png", "done.png", 80}};
    auto width = [](const char* name) {
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(pngSize(assetsDir() / "misc" / name, w, h)) << name;
        EXPECT_GE(w, 60u) << name << " is too small to read at " << w;
        return w;
    };
    for (const Pair& p : rows)
        EXPECT_LE(width(p.left) / 2 + width(p.right) / 2, p.spacing)
            << p.left << " and " << p.right << " " << p.spacing << " apart";
    // The popup's replay is home's size (it shows both at one scale).
    EXPECT_EQ(width("btnReplay.png"), width("home.png"));
}

TEST(AssetgenOutput, SameSourcesGiveTheSameBytes) {
    testing::TempDir a, b;
    const std::vector<std::string> only = {"ui-buttons", "hair-lion-9", "sound-drop",
                                           "character-cat", "particles"};
    for (const auto* dir : {&a, &b}) {
        RunOptions o;
        o.out = dir->path();
        o.src = TUFT_SOURCE_DIR "/tools/assetgen";
        o.jobs = 2;
        o.only = only;
        const RunReport r = runGroups(allGroups(), o);
        ASSERT_TRUE(r.failed.empty()) << r.failed.front();
        ASSERT_EQ(r.made.size(), only.size());
    }
    size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(a.path())) {
        if (!e.is_regular_file() || e.path().parent_path().filename() == ".stamps") continue;
        const auto rel = std::filesystem::relative(e.path(), a.path());
        EXPECT_EQ(readAll(e.path()), readAll(b.path() / rel)) << rel;
        ++files;
    }
    EXPECT_GT(files, 30u);
}

}  // namespace
}  // namespace assetgen
