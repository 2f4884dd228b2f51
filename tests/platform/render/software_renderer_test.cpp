#include "platform/render/software_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/render/busy_scene.h"
#include "platform/render/test_pictures.h"

namespace loom {
namespace {

using testing::makePicture;
using testing::pixelAt;
using testing::rectQuad;
using testing::Rgba;
using testing::transformedQuad;

int countPixels(const Image& f, Rgba c) {
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) n += pixelAt(f, x, y) == c;
    return n;
}

TEST(SoftwareRenderer, NothingToReadBeforeTheFirstFrame) {
    SoftwareRenderer r;
    Image f = r.readFrame();
    EXPECT_EQ(f.width, 0);
    EXPECT_TRUE(f.pixels.empty());
}

TEST(SoftwareRenderer, DesignAreaIsStretchedOverAnyOutputSize) {
    // The bottom-left design quarter, drawn at three output sizes: it must cover exactly
    // the bottom-left quarter of pixels (y up in design, down in pixels).
    struct Case {
        int w, h;
    };
    for (Case c : {Case{960, 640}, Case{480, 320}, Case{1000, 300}}) {
        SoftwareRenderer r({c.w, c.h, Sampling::Bilinear});
        DrawList l;
        l.add(rectQuad(0, 0, 480, 320, nullptr, {1, 0, 0, 1}));
        r.draw(l);
        Image f = r.readFrame();
        ASSERT_EQ(f.width, c.w);
        ASSERT_EQ(f.height, c.h);
        EXPECT_EQ(countPixels(f, {255, 0, 0, 255}), (c.w / 2) * (c.h - c.h / 2))
            << c.w << "x" << c.h;
        EXPECT_EQ(pixelAt(f, 0, c.h - 1), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(f, c.w / 2, c.h - 1), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(pixelAt(f, 0, c.h / 2 - 1), (Rgba{0, 0, 0, 255}));
    }
}

TEST(SoftwareRenderer, BlendsPremultipliedColours) {
    // Over a clear colour of opaque red (255, 0, 0).
    struct Case {
        const char* what;
        Color4 colour;
        BlendMode blend;
        Rgba expected;
    };
    const Case cases[] = {
        {"opaque fill replaces", {0, 0, 1, 1}, BlendMode::Normal, {0, 0, 255, 255}},
        {"half white over red", {0.5f, 0.5f, 0.5f, 0.5f}, BlendMode::Normal, {255, 128, 128, 255}},
        {"quarter green over red", {0, 0.25f, 0, 0.25f}, BlendMode::Normal, {191, 64, 0, 255}},
        {"additive saturates", {0.5f, 0.5f, 0, 0.5f}, BlendMode::Additive, {255, 128, 0, 255}},
        {"additive glow without alpha", {0, 0, 0.5f, 0}, BlendMode::Additive, {255, 0, 128, 255}},
        {"clear draws nothing", {0, 0, 0, 0}, BlendMode::Normal, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SoftwareRenderer r({64, 64, Sampling::Nearest});
        DrawList l;
        l.clearColor = {1, 0, 0, 1};
        DrawQuad q = rectQuad(0, 0, 960, 640, nullptr, c.colour);
        q.blend = c.blend;
        l.add(q);
        r.draw(l);
        Image f = r.readFrame();
        EXPECT_EQ(pixelAt(f, 10, 10), c.expected) << c.what;
        // Spans are blended several pixels at a time; the odd ones at the end must agree.
        EXPECT_EQ(pixelAt(f, 63, 63), c.expected) << c.what;
    }
}

TEST(SoftwareRenderer, PictureAtOneToOneIsCopiedExactly) {
    auto pic = makePicture(37, 23, [](int x, int y) { return Rgba{x * 6, y * 11, 7, 255}; });
    SoftwareRenderer r;
    DrawList l;
    l.add(rectQuad(100, 200, 37, 23, pic.get()));
    r.draw(l);
    Image f = r.readFrame();
    // Design (100, 200) bottom-left is pixel row 640 - 200 - 23 at the top.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(pixelAt(f, 100 + x, 417 + y), pixelAt(*pic, x, y)) << x << "," << y;
    EXPECT_EQ(countPixels(f, {0, 0, 0, 255}), 960 * 640 - 37 * 23);
}

TEST(SoftwareRenderer, RotationAndScaleMapTexelsLikeTheTransform) {
    // A 2 x 2 picture scaled 10 x 20 and turned 90 degrees clockwise, sampled nearest:
    // each texel becomes a solid 20 x 10 pixel block in the rotated place.
    const Rgba tl{255, 0, 0, 255}, tr{0, 255, 0, 255}, bl{0, 0, 255, 255}, br{255, 255, 255, 255};
    auto pic = makePicture(
        2, 2, [&](int x, int y) { return y == 0 ? (x == 0 ? tl : tr) : (x == 0 ? bl : br); });
    SoftwareRenderer r({960, 640, Sampling::Nearest});
    DrawList l;
    Affine m = Affine::translation(500, 300) * Affine::rotation(90) * Affine::scaling(10, 20) *
               Affine::translation(-1, -1);
    l.add(transformedQuad(pic.get(), m));
    r.draw(l);
    Image f = r.readFrame();
    // Clockwise by 90: the picture's top edge now faces right. Centre at pixel (500, 340).
    EXPECT_EQ(pixelAt(f, 510, 335), tl);  // top-left texel: upper right of centre
    EXPECT_EQ(pixelAt(f, 510, 345), tr);
    EXPECT_EQ(pixelAt(f, 490, 335), bl);
    EXPECT_EQ(pixelAt(f, 490, 345), br);
    EXPECT_EQ(countPixels(f, tl), 200);
    EXPECT_EQ(countPixels(f, br), 200);
}

TEST(SoftwareRenderer, BilinearBlendsNeighbouringTexels) {
    auto pic = makePicture(2, 1, [](int x, int) {
        return x == 0 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    });
    SoftwareRenderer r({960, 640, Sampling::Bilinear});
    DrawList l;
    l.add(rectQuad(0, 0, 960, 640, pic.get()));
    r.draw(l);
    Image f = r.readFrame();
    // Left quarter is the left texel, right quarter the right one, a ramp in between.
    EXPECT_EQ(pixelAt(f, 100, 300).r, 0);
    EXPECT_EQ(pixelAt(f, 900, 300).r, 255);
    EXPECT_NEAR(pixelAt(f, 480, 300).r, 128, 2);
    int last = -1;
    for (int x = 0; x < 960; ++x) {
        int v = pixelAt(f, x, 300).r;
        ASSERT_GE(v, last) << "ramp not monotonic at " << x;
        last = v;
    }
}

TEST(SoftwareRenderer, TintModulatesPicture) {
    auto pic = makePicture(4, 4, [](int, int) { return Rgba{200, 100, 50, 255}; });
    SoftwareRenderer r({960, 640, Sampling::Nearest});
    DrawList l;
    l.clearColor = {0, 0, 0, 0};
    l.add(rectQuad(0, 0, 960, 640, pic.get(), {0.5f, 1.0f, 0.0f, 1.0f}));
    r.draw(l);
    EXPECT_EQ(pixelAt(r.readFrame(), 5, 5), (Rgba{100, 100, 0, 255}));
}

TEST(SoftwareRenderer, QuadThatIsNoParallelogramHasNoSeam) {
    // A trapezoid is drawn as two triangles; a translucent fill must blend each pixel once.
    SoftwareRenderer r({960, 640, Sampling::Nearest});
    DrawList l;
    DrawQuad q;
    q.corner[0] = {100, 100};
    q.corner[1] = {800, 100};
    q.corner[2] = {600, 500};
    q.corner[3] = {300, 500};
    q.color = {0.5f, 0.5f, 0.5f, 0.5f};
    l.add(q);
    r.draw(l);
    Image f = r.readFrame();
    int covered = countPixels(f, {128, 128, 128, 255});
    EXPECT_EQ(covered + countPixels(f, {0, 0, 0, 255}), 960 * 640) << "a pixel was blended twice";
    EXPECT_NEAR(covered, (700 + 300) / 2 * 400, 800);
}

TEST(SoftwareRenderer, BandsOnThreadsGiveTheSamePicture) {
    auto scene = testing::makeBusyScene();
    SoftwareRenderer one({960, 640, Sampling::Bilinear, 1});
    one.draw(scene->list);
    // Odd band counts put band edges through the middle of quads and pixel rows alike.
    for (int threads : {3, 7}) {
        SoftwareRenderer many({960, 640, Sampling::Bilinear, threads});
        many.draw(scene->list);
        EXPECT_EQ(many.readFrame().pixels, one.readFrame().pixels) << threads << " threads";
    }
}

// Pictures that are clear in places (rings, stripes, a clear border), to leave out.
std::shared_ptr<Image> partlyClearPicture(int kind, int w, int h) {
    return makePicture(w, h, [kind, w, h](int x, int y) {
        const int a = 40 + (x * 13 + y * 7) % 216;
        bool shown = true;
        if (kind == 0) shown = (x / 5 + y / 3) % 3 == 0;  // stripes
        if (kind == 1)
            shown = std::abs((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) - w * w / 8) <
                    w * 3;                                                               // a ring
        if (kind == 2) shown = x > 2 && y > 2 && x < w - 3 && y < h - 3 && (x + y) % 9;  // holes
        return shown ? Rgba{a / 3, a / 2, a, a} : Rgba{0, 0, 0, 0};
    });
}

TEST(SoftwareRenderer, LeavingOutWhatCannotShowChangesNoPixel) {
    std::vector<std::shared_ptr<Image>> pictures;
    for (int kind = 0; kind < 3; ++kind) {
        pictures.push_back(partlyClearPicture(kind, 90, 60));
        pictures.push_back(partlyClearPicture(kind, 17, 240));
    }
    auto opaque = makePicture(64, 40, [](int x, int y) { return Rgba{x * 4, y * 6, 90, 255}; });
    auto nearlyOpaque = makePicture(64, 40, [](int x, int y) {
        return x == 30 && y == 20 ? Rgba{0, 0, 0, 254} : Rgba{x * 4, y * 6, 90, 255};
    });
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-100, 1000), size(0.2f, 4), turn(-4, 4);
    for (int scene = 0; scene < 24; ++scene) {
        DrawList l;
        l.clearColor = {0.2f, 0.1f, 0.3f, 1};
        for (int k = 0; k < 40; ++k) {
            const Image* pic = pictures[rng() % pictures.size()].get();
            // Unturned, slightly turned (a swaying animal), steeply turned; some mirrored.
            const float angle = k % 3 == 0 ? 0 : k % 3 == 1 ? turn(rng) : turn(rng) * 20;
            const float sx = size(rng) * (k % 7 == 0 ? -1.0f : 1.0f), sy = size(rng);
            Affine m = Affine::translation(where(rng), where(rng) * 0.66f) *
                       Affine::rotation(angle) * Affine::scaling(sx, sy);
            const float o = k % 4 == 0 ? 0.6f : 1.0f;
            DrawQuad q = transformedQuad(pic, m, {o, o * 0.9f, o, o},
                                         k % 5 == 0 ? BlendMode::Additive : BlendMode::Normal);
            // Now and then texture coordinates beyond the picture: its edges repeat.
            if (k % 6 == 0)
                for (auto& uv : q.uv) uv = {uv.x * 1.5f - 10, uv.y * 1.3f - 5};
            l.add(q);
            // An opaque picture over the whole frame hides what came before; one texel short
            // of opaque, it must hide nothing.
            if (k == 20 && scene % 3 != 2)
                l.add(
                    rectQuad(-5, -5, 970, 650, scene % 3 == 0 ? opaque.get() : nearlyOpaque.get()));
        }
        for (Sampling sampling : {Sampling::Bilinear, Sampling::Nearest}) {
            const int w = scene % 2 ? 960 : 333, h = scene % 2 ? 640 : 211;
            SoftwareRenderer all({w, h, sampling, 2, false}), leaving({w, h, sampling, 2, true});
            all.draw(l);
            leaving.draw(l);
            ASSERT_EQ(leaving.readFrame().pixels, all.readFrame().pixels)
                << "scene " << scene << (sampling == Sampling::Nearest ? " nearest" : " bilinear");
        }
    }
    // And the busy frame the benchmarks draw.
    auto busy = testing::makeBusyScene();
    SoftwareRenderer all({960, 640, Sampling::Bilinear, 2, false}), leaving;
    all.draw(busy->list);
    leaving.draw(busy->list);
    EXPECT_EQ(leaving.readFrame().pixels, all.readFrame().pixels);
}

// Frames in a row where some pictures stand still, some move every frame, some rest and
// move by turns, some change only their tint or blend, and some are drawn twice in a frame:
// keeping the texels of the still ones must change no pixel of any frame.
TEST(SoftwareRenderer, KeepingStillPicturesChangesNoPixel) {
    std::vector<std::shared_ptr<Image>> pictures;
    for (int kind = 0; kind < 3; ++kind) {
        pictures.push_back(partlyClearPicture(kind, 90, 60));
        pictures.push_back(partlyClearPicture(kind, 17, 240));
    }
    auto whole = makePicture(50, 70, [](int x, int y) { return Rgba{x * 5, y * 3, 90, 255}; });
    pictures.push_back(whole);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> where(-100, 1000), size(0.2f, 4), turn(-4, 4);
    struct Placed {
        const Image* picture;
        Affine at;
        int moves;  // 0 never, 1 every frame, 2 every other frame
    };
    std::vector<Placed> placed;
    for (int k = 0; k < 30; ++k) {
        const float angle = k % 3 == 0 ? 0 : k % 3 == 1 ? turn(rng) : turn(rng) * 20;
        const float sx = size(rng) * (k % 7 == 0 ? -1.0f : 1.0f), sy = size(rng);
        placed.push_back({pictures[rng() % pictures.size()].get(),
                          Affine::translation(where(rng), where(rng) * 0.66f) *
                              Affine::rotation(angle) * Affine::scaling(sx, sy),
                          k % 3});
    }
    for (Sampling sampling : {Sampling::Bilinear, Sampling::Nearest}) {
        SoftwareRenderer keeping({960, 640, sampling, 2}),
            sampled({960, 640, sampling, 2, true, false});
        std::size_t mostKept = 0;
        for (int frame = 0; frame < 12; ++frame) {
            // A new frame size halfway: what was kept no longer fits.
            if (frame == 6) {
                keeping.resize(700, 500);
                sampled.resize(700, 500);
            }
            DrawList l;
            l.clearColor = {0.2f, 0.1f, 0.3f, 1};
            for (std::size_t k = 0; k < placed.size(); ++k) {
                Placed& p = placed[k];
                if (p.moves == 1 || (p.moves == 2 && frame % 2))
                    p.at = Affine::translation(0.37f, -0.21f) * p.at;
                // Every fourth still one fades and changes its blend as frames go by.
                const float o = k % 4 == 0 ? 1.0f - 0.07f * static_cast<float>(frame) : 1.0f;
                const BlendMode blend =
                    k % 4 == 0 && frame % 3 == 1 ? BlendMode::Additive : BlendMode::Normal;
                l.add(transformedQuad(p.picture, p.at, {o, o, o * 0.8f, o}, blend));
                if (k % 5 == 0) l.add(transformedQuad(p.picture, p.at, {0.5f, 0.5f, 0.5f, 0.5f}));
            }
            keeping.draw(l);
            sampled.draw(l);
            ASSERT_EQ(keeping.readFrame().pixels, sampled.readFrame().pixels)
                << "frame " << frame << (sampling == Sampling::Nearest ? " nearest" : " bilinear");
            mostKept = std::max(mostKept, keeping.keptTexels());
        }
        EXPECT_GT(mostKept, 0u) << "no texels were kept: the test shows nothing";
        EXPECT_EQ(sampled.keptTexels(), 0u);
    }
}

TEST(SoftwareRenderer, BadQuadsDrawNothingAndDoNotCrash) {
    auto pic = makePicture(4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; });
    Image broken;  // claims a size but has no pixels
    broken.width = 100;
    broken.height = 100;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    std::vector<DrawQuad> bad;
    bad.push_back(rectQuad(0, 0, 100, 100, &broken));
    bad.push_back(rectQuad(nan, 0, 100, 100, pic.get()));
    bad.push_back(rectQuad(0, 0, inf, 100, pic.get()));
    bad.push_back(rectQuad(0, 0, 0, 100, pic.get()));  // no area
    DrawQuad nanUv = rectQuad(0, 0, 100, 100, pic.get());
    nanUv.uv[2] = {nan, nan};
    bad.push_back(nanUv);
    for (const DrawQuad& q : bad) {
        SoftwareRenderer r({96, 64, Sampling::Bilinear});
        DrawList l;
        l.add(q);
        r.draw(l);
        EXPECT_EQ(countPixels(r.readFrame(), {0, 0, 0, 255}), 96 * 64);
    }

    // Far outside the frame, or with texture coordinates far outside the picture: clipped
    // and clamped, never read or written out of bounds.
    SoftwareRenderer r({96, 64, Sampling::Bilinear});
    DrawList l;
    l.add(rectQuad(-1e7f, -1e7f, 2e7f, 2e7f, pic.get()));
    DrawQuad farUv = rectQuad(0, 0, 960, 640, pic.get());
    for (auto& uv : farUv.uv) uv = uv * 1e8f;
    l.add(farUv);
    r.draw(l);
    EXPECT_EQ(countPixels(r.readFrame(), {255, 255, 255, 255}), 96 * 64);
}

}  // namespace
}  // namespace loom
