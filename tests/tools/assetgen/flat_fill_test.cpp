// No picture the game ships is a flat fill: each one is drawn, with light and shade, edges
// or detail, not a shape of one colour (the kind of picture that reads as a placeholder).
//
// What counts as flat: among the pixels a picture covers (alpha at least 1/8), the colour
// (un-premultiplied) hardly varies: in each of red, green and blue the middle 96 % of the
// pixels lie within 12 levels. Soft edges do not count as detail, since only colour is
// measured. A picture that covers no pixel at all is flat too.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace assetgen {
namespace {

// Pictures meant to be one colour, each with the reason.
const std::map<std::string, const char*> kMeantFlat = {
    {"particles/sparkle.png", "white, tinted by its particle files"},
    {"particles/star.png", "white, tinted by its particle files"},
    {"particles/heart.png", "white, tinted by its particle files"},
    {"particles/confetti.png", "white, tinted by its particle files"},
};

struct Spread {
    int covered = 0;
    std::array<int, 3> range{};  // per channel, the middle 96 % of covered pixels
};

Spread colourSpread(const std::filesystem::path& file) {
    Spread s;
    cairo_surface_t* pic = cairo_image_surface_create_from_png(file.string().c_str());
    if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
        ADD_FAILURE() << file << " is not a readable PNG";
        cairo_surface_destroy(pic);
        return s;
    }
    const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    const int stride = cairo_image_surface_get_stride(pic);
    const unsigned char* data = cairo_image_surface_get_data(pic);
    // Large pictures are sampled every other pixel: flatness does not hide in between.
    const int step = w * h > 200000 ? 2 : 1;
    std::array<std::vector<int>, 3> channels;
    for (int y = 0; y < h; y += step)
        for (int x = 0; x < w; x += step) {
            const auto* p = data + y * stride + x * 4;  // B, G, R, A, premultiplied
            const int a = p[3];
            if (a < 32) continue;
            for (int c = 0; c < 3; ++c) channels[c].push_back(p[2 - c] * 255 / a);
        }
    cairo_surface_destroy(pic);
    s.covered = static_cast<int>(channels[0].size());
    if (s.covered == 0) return s;
    for (int c = 0; c < 3; ++c) {
        auto& v = channels[c];
        std::sort(v.begin(), v.end());
        s.range[c] = v[v.size() * 98 / 100] - v[v.size() * 2 / 100];
    }
    return s;
}

bool isFlatFill(const std::filesystem::path& file) {
    constexpr int kFlatLevels = 12;
    const Spread s = colourSpread(file);
    return s.covered == 0 || *std::max_element(s.range.begin(), s.range.end()) <= kFlatLevels;
}

// The measure itself, on small pictures drawn here: a disc of one colour with soft edges is
// flat, the same disc shaded top to bottom is not, an empty picture is flat.
TEST(AssetgenPictures, FlatMeansOneColourWhateverTheEdges) {
    testing::TempDir dir;
    auto write = [&](const char* name, bool shaded, bool empty) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(s);
        if (!empty) {
            cairo_arc(cr, 32, 32, 26, 0, 6.2832);
            if (shaded) {
                cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 58);
                cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.7, 0.8);
                cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.3, 0.5);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            } else {
                cairo_set_source_rgb(cr, 0.9, 0.5, 0.6);
                cairo_fill(cr);
            }
        }
        cairo_destroy(cr);
        const auto path = dir.path() / name;
        cairo_surface_write_to_png(s, path.string().c_str());
        cairo_surface_destroy(s);
        return path;
    };
    EXPECT_TRUE(isFlatFill(write("flat.png", false, false)));
    EXPECT_FALSE(isFlatFill(write("shaded.png", true, false)));
    EXPECT_TRUE(isFlatFill(write("empty.png", false, true)));
}

TEST(AssetgenPictures, NoShippedPictureIsAFlatFill) {
    int pictures = 0;
    std::vector<std::string> flat;
    for (const auto& e : std::filesystem::recursive_directory_iterator(testing::assetsDir())) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const std::string rel =
            std::filesystem::relative(e.path(), testing::assetsDir()).generic_string();
        ++pictures;
        if (!kMeantFlat.count(rel) && isFlatFill(e.path())) flat.push_back(rel);
    }
    EXPECT_GT(pictures, 500) << "the assets folder holds the shipped set";
    std::string list;
    for (const auto& f : flat) list += "\n  " + f;
    EXPECT_TRUE(flat.empty()) << flat.size() << " pictures are flat fills:" << list;
}

// The names excused above are real pictures of the set, so the list cannot go stale.
TEST(AssetgenPictures, PicturesMeantToBeFlatExist) {
    for (const auto& [name, why] : kMeantFlat)
        EXPECT_TRUE(std::filesystem::is_regular_file(testing::assetsDir() / name))
            << name << " (" << why << ") is no longer made";
}

}  // namespace
}  // namespace assetgen
