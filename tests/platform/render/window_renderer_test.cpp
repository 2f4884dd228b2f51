#include "platform/render/window_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/render/busy_scene.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_texture_cache.h"

namespace loom {
namespace {

// A hidden 960 x 640 window, or a skip when no display can be had (the ctest entry
// "render_window_under_xvfb" runs these under xvfb-run).
struct WindowFixture : ::testing::Test {
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run to compare the window path";
        WindowOptions wo;
        wo.visible = false;
        wo.resizable = false;
        window = Window::open(wo);
        if (!window) GTEST_SKIP() << "no window could be opened on this display";
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<WindowRenderer> renderer;
};

// SDL's renderer drawing every quad on the driver named by the parameter ("opengl" on the
// desktop, "opengles2" as on phones), also where the game itself would draw in software.
struct SdlRendererFixture : WindowFixture, ::testing::WithParamInterface<const char*> {
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        WindowRendererOptions o;
        o.frames = FramePath::Renderer;
        o.driver = GetParam();
        renderer = WindowRenderer::create(*window, o);
        ASSERT_TRUE(renderer);
        // A test of a driver must draw with that driver, not with whatever SDL fell back to.
        ASSERT_EQ(renderer->name(), std::string("sdl:") + GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Drivers, SdlRendererFixture, ::testing::Values("opengl", "opengles2"),
                         [](const auto& info) { return std::string(info.param); });

struct Difference {
    int maxChannel = 0;
    double meanChannel = 0;
    double largeShare = 0;  // share of pixels with a channel off by more than 16
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    long long sum = 0, large = 0;
    std::size_t n = a.pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int v = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            worst = std::max(worst, v);
            sum += v;
        }
        d.maxChannel = std::max(d.maxChannel, worst);
        large += worst > 16;
    }
    d.meanChannel = static_cast<double>(sum) / static_cast<double>(n * 4);
    d.largeShare = static_cast<double>(large) / static_cast<double>(n);
    return d;
}

TEST_P(SdlRendererFixture, ShowsTheSamePictureAsTheSoftwarePath) {
    // Translucent layers and sprites (premultiplied over) and particles (additive): both
    // custom blend modes the driver must take.
    auto scene = testing::makeBusyScene();
    renderer->draw(scene->list);
    Image windowFrame = renderer->readFrame();
    renderer->present();
    ASSERT_EQ(windowFrame.width, renderer->width());
    ASSERT_EQ(windowFrame.height, renderer->height());

    SoftwareRenderer software({windowFrame.width, windowFrame.height, Sampling::Bilinear});
    software.draw(scene->list);
    Image softwareFrame = software.readFrame();

    Difference d = compare(windowFrame, softwareFrame);
    // Rounding differs by a level or two everywhere; only pixels on a quad's very edge may
    // fall differently.
    EXPECT_LT(d.meanChannel, 1.0) << renderer->name();
    EXPECT_LT(d.largeShare, 0.002)
        << renderer->name() << " max channel difference " << d.maxChannel;
}

// What the window surface shows, back in R G B A order.
Image surfacePixels(SDL_Window* window) {
    Image out;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ABGR8888,
                      out.pixels.data(), s->w * 4);
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return out;
}

// The software frame as an opaque screen shows it.
std::vector<std::uint8_t> opaque(Image img) {
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img.pixels;
}

TEST_F(WindowFixture, RendererWithoutPremultipliedBlendingShowsSoftwareFrames) {
    // SDL's own software renderer refuses custom blend modes: the window must then show
    // exactly what the software path draws.
    WindowRendererOptions o;
    o.frames = FramePath::Renderer;
    o.driver = "software";
    renderer = WindowRenderer::create(*window, o);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->drawsInSoftware()) << renderer->name();
    auto scene = testing::makeBusyScene(5, 20);
    renderer->draw(scene->list);
    Image shown = renderer->readFrame();
    renderer->present();
    SoftwareRenderer software({shown.width, shown.height, Sampling::Bilinear});
    software.draw(scene->list);
    EXPECT_EQ(shown.pixels, software.readFrame().pixels);
    EXPECT_EQ(surfacePixels(window->sdlWindow()).pixels, opaque(software.readFrame()));
}

TEST_F(WindowFixture, WhereOpenGlWouldRunOnTheCpuNoContextIsMadeAndTheSurfaceShowsOurFrames) {
    // Xvfb has no direct rendering (and CI machines no GPU): the game's own choice.
    renderer = WindowRenderer::create(*window);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->drawsInSoftware()) << renderer->name();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "an OpenGL context was made after all";
    EXPECT_EQ(renderer->openGl(), "");
    auto scene = testing::makeBusyScene(5, 20);
    renderer->draw(scene->list);
    Image shown = renderer->readFrame();
    renderer->present();
    SoftwareRenderer software({shown.width, shown.height, Sampling::Bilinear});
    software.draw(scene->list);
    EXPECT_EQ(shown.pixels, software.readFrame().pixels);
    EXPECT_EQ(surfacePixels(window->sdlWindow()).pixels, opaque(software.readFrame()));
}

TEST_F(WindowFixture, AContextFoundToRunOnTheCpuIsDroppedForSoftwareFrames) {
    // Where the machine tells nothing beforehand, the context is made and its renderer
    // string decides.
    WindowRendererOptions o;
    o.guessBeforeOpenGl = false;
    renderer = WindowRenderer::create(*window, o);
    ASSERT_TRUE(renderer);
    const std::string gl = renderer->openGl();
    if (gl.find("llvmpipe") == std::string::npos && gl.find("softpipe") == std::string::npos)
        GTEST_SKIP() << "OpenGL here is " << gl;
    EXPECT_TRUE(renderer->drawsInSoftware()) << renderer->name() << " on " << gl;
    auto scene = testing::makeBusyScene(5, 20);
    renderer->draw(scene->list);
    renderer->present();
    SoftwareRenderer software({renderer->width(), renderer->height(), Sampling::Bilinear});
    software.draw(scene->list);
    EXPECT_EQ(surfacePixels(window->sdlWindow()).pixels, opaque(software.readFrame()));
}

TEST_P(SdlRendererFixture, ReadsBackExactFillsAndOrientation) {
    // A red bottom-left quarter over blue: catches flipped read-back and wrong byte order.
    DrawList l;
    l.clearColor = {0, 0, 1, 1};
    l.add(testing::rectQuad(0, 0, 480, 320, nullptr, {1, 0, 0, 1}));
    renderer->draw(l);
    Image f = renderer->readFrame();
    renderer->present();
    ASSERT_EQ(f.width, 960);
    EXPECT_EQ(testing::pixelAt(f, 10, 630), (testing::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(testing::pixelAt(f, 10, 10), (testing::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(testing::pixelAt(f, 950, 630), (testing::Rgba{0, 0, 255, 255}));
}

// Resizes the window to 480 x 400 and draws a red bottom-left quarter of the design area;
// returns the frame read back.
Image drawAfterResize(Window& window, WindowRenderer& renderer) {
    window.pollEvents();
    SDL_SetWindowSize(window.sdlWindow(), 480, 400);
    bool resized = false;
    for (int i = 0; i < 300 && !resized; ++i) {
        for (const auto& e : window.pollEvents())
            resized = resized || (e.kind == WindowEvent::Kind::Resized && e.width == 480);
        if (!resized) SDL_Delay(10);  // the X server answers asynchronously
    }
    EXPECT_TRUE(resized) << "no resize event";
    DrawList l;
    l.add(testing::rectQuad(0, 0, 480, 320, nullptr, {1, 0, 0, 1}));
    renderer.draw(l);
    Image f = renderer.readFrame();
    renderer.present();
    return f;
}

void expectStretchedQuarter(const Image& f) {
    ASSERT_EQ(f.width, 480);
    ASSERT_EQ(f.height, 400);
    EXPECT_EQ(testing::pixelAt(f, 239, 399), (testing::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(testing::pixelAt(f, 239, 200), (testing::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(testing::pixelAt(f, 240, 399), (testing::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(testing::pixelAt(f, 239, 199), (testing::Rgba{0, 0, 0, 255}));
}

TEST_P(SdlRendererFixture, FollowsTheWindowSizeAndStretchesTheDesignArea) {
    expectStretchedQuarter(drawAfterResize(*window, *renderer));
}

TEST_F(WindowFixture, OurFramesFollowTheWindowSizeOnTheSurface) {
    WindowRendererOptions o;
    o.frames = FramePath::Software;
    renderer = WindowRenderer::create(*window, o);
    ASSERT_TRUE(renderer);
    Image f = drawAfterResize(*window, *renderer);
    expectStretchedQuarter(f);
    // The surface made anew at the new size shows the very frame.
    EXPECT_EQ(surfacePixels(window->sdlWindow()).pixels, opaque(f));
}

TEST_P(SdlRendererFixture, UploadedPicturesAreDroppedWhenUnusedOrPurged) {
    auto a = testing::makePicture(8, 8, [](int, int) { return testing::Rgba{255, 255, 255, 255}; });
    auto b = testing::makePicture(8, 8, [](int, int) { return testing::Rgba{255, 0, 0, 255}; });
    DrawList both;
    both.add(testing::rectQuad(0, 0, 100, 100, a.get()));
    both.add(testing::rectQuad(200, 0, 100, 100, b.get()));
    renderer->draw(both);
    renderer->present();
    EXPECT_EQ(renderer->cachedTextures(), 2u);

    DrawList onlyA;
    onlyA.add(testing::rectQuad(0, 0, 100, 100, a.get()));
    for (std::uint64_t i = 0; i <= WindowTextureCache::kIdleFrames + 1; ++i) {
        renderer->draw(onlyA);
        renderer->present();
    }
    EXPECT_EQ(renderer->cachedTextures(), 1u) << "the picture no frame uses any more is still held";

    // After a purge, and after the drawing device was reset, the picture is uploaded again
    // and still drawn.
    for (const char* drop : {"purge", "render reset"}) {
        SCOPED_TRACE(drop);
        if (std::string(drop) == "purge")
            renderer->purgeTextures();
        else
            renderer->renderReset();
        EXPECT_EQ(renderer->cachedTextures(), 0u);
        renderer->draw(onlyA);
        EXPECT_EQ(testing::pixelAt(renderer->readFrame(), 50, 590),
                  (testing::Rgba{255, 255, 255, 255}));
        renderer->present();
        EXPECT_EQ(renderer->cachedTextures(), 1u);
    }
}

TEST_P(SdlRendererFixture, PicturesWithoutAnIdAreNotMistakenForEachOther) {
    auto white = testing::makePicture(8, 8, [](int, int) {
        return testing::Rgba{255, 255, 255, 255};
    });
    auto red = testing::makePicture(8, 8, [](int, int) { return testing::Rgba{255, 0, 0, 255}; });
    white->id = 0;
    red->id = 0;
    DrawList l;
    l.add(testing::rectQuad(0, 0, 100, 100, white.get()));
    l.add(testing::rectQuad(200, 0, 100, 100, red.get()));
    for (int frame = 0; frame < 2; ++frame) {
        renderer->draw(l);
        Image f = renderer->readFrame();
        renderer->present();
        EXPECT_EQ(testing::pixelAt(f, 50, 590), (testing::Rgba{255, 255, 255, 255}));
        EXPECT_EQ(testing::pixelAt(f, 250, 590), (testing::Rgba{255, 0, 0, 255}));
    }
    EXPECT_EQ(renderer->cachedTextures(), 0u);
}

TEST_F(WindowFixture, TurnsSdlEventsIntoPlainEvents) {
    window->pollEvents();  // whatever the window system sent on opening
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    e.motion.state = SDL_BUTTON_LMASK;
    push(e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;  // not the finger: dropped
    push(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 31;
    e.button.y = 41;
    push(e);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_a, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        std::memset(&e, 0, sizeof e);
        e.type = SDL_KEYUP;
        e.key.keysym.sym = k;
        push(e);
    }
    std::memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    push(e);

    using K = WindowEvent::Kind;
    auto events = window->pollEvents();
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, K::MouseDown);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);
    EXPECT_EQ(events[1].kind, K::MouseMove);
    EXPECT_TRUE(events[1].pressed);
    EXPECT_EQ(events[1].x, 30);
    EXPECT_EQ(events[2].kind, K::MouseUp);
    EXPECT_EQ(events[2].y, 41);
    EXPECT_EQ(events[3].key, WindowKey::Escape);
    EXPECT_EQ(events[4].key, WindowKey::Backspace);
    EXPECT_EQ(events[5].key, WindowKey::Back);
    EXPECT_EQ(events[6].kind, K::Quit);
}

}  // namespace
}  // namespace loom
