// Frame stepping and touch dispatch costs of the platform core, and of the web view's test of
// whether anything drawn over it hides the point a touch begins at.

#include <benchmark/benchmark.h>

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "platform/core/ease.h"
#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/core/sprite.h"
#include "platform/core/stage.h"
#include "platform/webview/web_view.h"

namespace {

using namespace loom;

// One frame of a scene of 1,000 nodes, each running an eased sequence forever.
void BM_StepFrame1000EasedNodes(benchmark::State& state) {
    setLogEcho(false);
    Stage stage;
    auto scene = Scene::create();
    stage.scenes().runFirst(scene);
    for (int i = 0; i < 1000; ++i) {
        auto n = std::make_shared<Node>();
        n->run(repeatForever(
            cubicInOut(sequence({moveBy(0.4, {10, 0}), scaleTo(0.3, 1.2f), wait(0.1),
                                 fadeTo(0.2, 128), moveBy(0.4, {-10, 0}), scaleTo(0.3, 1.0f)}))));
        scene->add(n, i % 7);
    }
    for (auto _ : state) stage.step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepFrame1000EasedNodes);

// One touch (begin, move, end) offered to 30 scene-graph listeners that do not claim, in a
// scene of 300 nodes, so every listener is asked.
void BM_DispatchTouchThrough30Listeners(benchmark::State& state) {
    setLogEcho(false);
    Stage stage;
    auto scene = Scene::create();
    stage.scenes().runFirst(scene);
    int asked = 0;
    for (int i = 0; i < 300; ++i) {
        auto n = std::make_shared<Node>();
        n->setGlobalZ(static_cast<float>(i % 3));
        scene->add(n, i % 5);
        if (i % 10 == 0) {
            auto l = std::make_shared<TouchListener>();
            l->onBegin = [&asked](const Touch&) { return ++asked, false; };
            stage.events().addTouch(l, *n);
        }
    }
    Touch t;
    for (auto _ : state) {
        stage.events().touchBegan(t, scene.get());
        stage.events().touchMoved(t);
        stage.events().touchEnded(t);
    }
    benchmark::DoNotOptimize(asked);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchTouchThrough30Listeners);

// A touch beginning on an 800 x 400 web view with 300 pictures of 64 x 64 drawn over it
// (scattered over the screen, a tenth of them over the point): the page draws what lies
// over that one point and samples it. The main menu's privacy page has a few dozen nodes.
void BM_TouchBeginOnAWebViewUnder300Pictures(benchmark::State& state) {
    setLogEcho(false);
    Stage stage;
    auto scene = Scene::create();
    stage.scenes().runFirst(scene);
    auto page = std::make_shared<WebView>();
    page->loadUrl("https://www.zumelo.com/privacy-policy.html");
    page->setContentSize({800, 400});
    page->setPosition(480, 320);
    scene->add(page, 0);
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 64;
    picture->id = Image::nextId();
    picture->pixels.assign(64 * 64 * 4, 0);  // clear: nothing hides the page
    for (int i = 0; i < 300; ++i) {
        auto s = std::make_shared<Sprite>(picture);
        s->setPosition(i % 10 == 0 ? Point{200, 300}
                                   : Point{float(i * 37 % 960), float(i * 53 % 640)});
        scene->add(s, 1);
    }
    stage.step();
    Touch t;
    t.location = {200, 300};
    for (auto _ : state) {
        stage.events().touchBegan(t, scene.get());
        stage.events().touchCancelled(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchBeginOnAWebViewUnder300Pictures);

}  // namespace

BENCHMARK_MAIN();
