// Every stage of a salon visit leaves the hair looking different from the stage before, on
// every animal: the real game plays a whole visit headless and takes a picture after each
// stage; the hair's part of each picture is compared with the one before it.
//
// The comparison forgives what moves by itself: the animal breathes (its head rises and
// the body swells a few units), so pictures are compared in 8-unit blocks, each against the
// best match within two blocks of it. A block has changed when no nearby block of the
// other picture is within a colour distance of it. Two pictures of the same moment of the
// visit a second apart (the breath at another phase) must stay well under the share of
// changed blocks a stage needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/rig.h"
#include "platform/assets/data_sources.h"
#include "platform/base/image.h"
#include "platform/image/png_decoder.h"
#include "platform/scenefile/scene_loader.h"
#include "support/run_game.h"
#include "test_support.h"

namespace assetgen {
namespace {

using testing::assetsDir;
using testing::TempDir;

const std::string kGame = TUFT_BINARY_DIR "/tuftalon";

struct Visit {
    Animal animal;
    const char* file;       // the animal file, without ".csb"
    const char* className;  // the salon scene
};

// Test names and messages name the animal.
void PrintTo(const Visit& v, std::ostream* os) {
    *os << animalKey(v.animal);
}

const Visit kVisits[] = {{Animal::Cat, "SpaCat", "GamePlaySceneCatSpa"},
                         {Animal::Giraffe, "Spagiraff", "GamePlaySceneGiraffSpa"},
                         {Animal::Lion, "SpaLion", "GamePlaySceneLionSpa"},
                         {Animal::Tiger, "SpaTiger", "GamePlaySceneTigerSpa"}};

// The stages, each with its tool's moves and the wait after it: long enough for the
// reaction and the stars to be over, short of the hint hand in the next highlight.
struct Stage {
    const char* name;
    int tool, moves;
    double wait;
};
const Stage kStages[] = {{"shampoo", 0, 245, 4.6}, {"shower", 1, 245, 4.6},
                         {"towel", 2, 245, 4.6},   {"dryer", 3, 1010, 4.6},
                         {"comb", 4, 245, 7.5},    {"hand shower", 5, 3, 9.3},
                         {"scissors", 6, 3, 8.3},  {"growth spray", 7, 1010, 4.6},
                         {"rollers", 8, 245, 4.6}, {"straightener", 9, 3, 12.5}};

std::string shotName(const TempDir& dir, int i) {
    return (dir.path() / ("stage" + std::to_string(i) + ".png")).string();
}

std::string visitScript(const Visit& v, const TempDir& dir) {
    std::ostringstream s;
    // The first two before the next tool's hint hand comes in over the animal.
    s << "wait 4.5\nshot " << shotName(dir, 0) << "\nwait 1.3\nshot "
      << (dir.path() / "again.png").string() << "\n";
    int i = 0;
    for (const Stage& st : kStages) {
        s << "carry " << v.file << ".csb:btn" << st.tool << " " << v.file << ".csb:dummy "
          << st.moves << "\nwait " << st.wait << "\nshot " << shotName(dir, ++i) << "\n";
    }
    return s.str();
}

// The hair's part of the screen: every picture under the character's hair bones, as the
// salon places the animal file (its root covers the design area from the bottom left).
struct Area {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

void widen(const loom::Node& n, Area& a) {
    const loom::Size s = n.contentSize();
    if (s.width > 0 && s.height > 0) {
        const loom::Rect r = n.toWorld().applyToRect({0, 0, s.width, s.height});
        a.x0 = std::min(a.x0, r.minX());
        a.y0 = std::min(a.y0, r.minY());
        a.x1 = std::max(a.x1, r.maxX());
        a.y1 = std::max(a.y1, r.maxY());
    }
    for (const auto& c : n.children()) widen(*c, a);
}

Area hairArea(const Visit& v) {
    loom::DataSources sources;
    sources.resolve = [](const std::string& name) -> std::string {
        for (const char* dir : {"", "Armatures/", "misc/", "scenes/"}) {
            const auto p = assetsDir() / (std::string(dir) + name);
            if (!name.empty() && std::filesystem::is_regular_file(p)) return p.string();
        }
        return "";
    };
    sources.loadPicture = [](const std::string& full) { return loom::loadPngFile(full); };
    auto root = loom::loadSceneTree(std::string(v.file) + ".csb", sources);
    Area a;
    if (!root) return a;
    const Rig rig = makeRig(v.animal, RigUse::Salon);
    for (const std::string& bone : {rig.hair, rig.hairBack}) {
        if (bone.empty()) continue;
        if (const loom::Node* n = root->findPath("Ch/" + bone)) widen(*n, a);
    }
    return a;
}

// A picture's mean colour in 8 x 8 blocks over the area (rows from the top, as in the PNG).
struct Blocks {
    int w = 0, h = 0;
    std::vector<float> rgb;  // w * h * 3
    const float* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};
constexpr int kBlock = 8;

Blocks blocksOf(const loom::Image& img, const Area& a) {
    const int px0 = std::max(0, static_cast<int>(a.x0)), px1 = std::min(img.width, int(a.x1));
    const int py0 = std::max(0, img.height - static_cast<int>(a.y1)),
              py1 = std::min(img.height, img.height - static_cast<int>(a.y0));
    Blocks b;
    b.w = (px1 - px0) / kBlock;
    b.h = (py1 - py0) / kBlock;
    b.rgb.assign(static_cast<size_t>(b.w) * b.h * 3, 0);
    for (int by = 0; by < b.h; ++by)
        for (int bx = 0; bx < b.w; ++bx)
            for (int y = 0; y < kBlock; ++y)
                for (int x = 0; x < kBlock; ++x) {
                    const size_t p = (static_cast<size_t>(py0 + by * kBlock + y) * img.width + px0 +
                                      bx * kBlock + x) *
                                     4;
                    float* out = &b.rgb[(static_cast<size_t>(by) * b.w + bx) * 3];
                    for (int c = 0; c < 3; ++c) out[c] += img.pixels[p + c] / 64.0f;
                }
    return b;
}

// The mean colour of the 3 x 3 blocks round (x, y): a 24-unit window, so the texture of the
// strands evens out and what counts is the hair's colour and where it lies.
void window(const Blocks& b, int x, int y, float out[3]) {
    out[0] = out[1] = out[2] = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int bx = std::clamp(x + dx, 0, b.w - 1), by = std::clamp(y + dy, 0, b.h - 1);
            for (int c = 0; c < 3; ++c) out[c] += b.at(bx, by)[c] / 9;
        }
}

// Which of A's windows no window of B within two blocks matches (every channel within
// kSame), marked in CHANGED.
constexpr float kSame = 20;
void unmatched(const Blocks& a, const Blocks& b, std::vector<bool>& changed) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            float p[3];
            window(a, x, y, p);
            float best = std::numeric_limits<float>::max();
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    if (bx < 0 || by < 0 || bx >= b.w || by >= b.h) continue;
                    float q[3];
                    window(b, bx, by, q);
                    best = std::min(best, std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]),
                                                    std::abs(p[2] - q[2])}));
                }
            if (best > kSame) changed[static_cast<size_t>(y) * a.w + x] = true;
        }
}

// The windows where A and B differ, either way.
std::vector<bool> difference(const Blocks& a, const Blocks& b) {
    std::vector<bool> changed(static_cast<size_t>(a.w) * a.h, false);
    if (a.w != b.w || a.h != b.h) return changed;
    unmatched(a, b, changed);
    unmatched(b, a, changed);
    return changed;
}

size_t count(const std::vector<bool>& m) {
    return static_cast<size_t>(std::count(m.begin(), m.end(), true));
}

Blocks load(const std::string& path, const Area& a) {
    auto img = loom::loadPngFile(path);
    if (!img) {
        ADD_FAILURE() << "no picture " << path;
        return {};
    }
    return blocksOf(*img, a);
}

class StageLooks : public ::testing::TestWithParam<Visit> {};

TEST_P(StageLooks, EveryStageLeavesTheHairLookingDifferentFromTheStageBefore) {
    const Visit& v = GetParam();
    TempDir dir;
    const std::string script = (dir.path() / "visit.txt").string();
    std::ofstream(script) << visitScript(v, dir);
    const std::string data = (dir.path() / "data").string(),
                      gallery = (dir.path() / "gallery").string(),
                      log = (dir.path() / "log.txt").string();
    ASSERT_EQ(tuft_test::runGameBinary(
                  kGame,
                  {"--headless", "--no-ads", "--assets", assetsDir().string(), "--start",
                   v.className, "--script", script, "--data-dir", data, "--gallery-dir", gallery},
                  log),
              0)
        << testing::readAll(log);

    const Area area = hairArea(v);
    ASSERT_LT(area.x0, area.x1) << "no hair layers found in " << v.file;
    // What the hair covers at one stage or another: every window some stage changes. A stage
    // must change a good share of it; the same look a second later changes next to nothing.
    std::vector<Blocks> shots = {load(shotName(dir, 0), area)};
    for (int i = 0; i < static_cast<int>(std::size(kStages)); ++i)
        shots.push_back(load(shotName(dir, i + 1), area));
    std::vector<std::vector<bool>> changes;
    std::vector<bool> hair(shots[0].rgb.size() / 3, false);
    for (size_t i = 1; i < shots.size(); ++i) {
        changes.push_back(difference(shots[i - 1], shots[i]));
        for (size_t k = 0; k < hair.size(); ++k) hair[k] = hair[k] || changes.back()[k];
    }
    const double footprint = static_cast<double>(std::max<size_t>(1, count(hair)));
    constexpr double kStageChange = 0.12, kStill = kStageChange / 2;
    const double still =
        count(difference(shots[0], load((dir.path() / "again.png").string(), area))) / footprint;
    EXPECT_LT(still, kStill) << animalKey(v.animal) << ": the same look a second later";
    for (size_t i = 0; i < changes.size(); ++i) {
        const double share = count(changes[i]) / footprint;
        EXPECT_GE(share, kStageChange) << animalKey(v.animal) << ": the " << kStages[i].name
                                       << " leaves the hair looking as before";
        std::printf("%s %-13s %.3f (still %.3f)\n", animalKey(v.animal), kStages[i].name, share,
                    still);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAnimal, StageLooks, ::testing::ValuesIn(kVisits),
                         [](const ::testing::TestParamInfo<Visit>& info) {
                             return std::string(animalKey(info.param.animal));
                         });

}  // namespace
}  // namespace assetgen
