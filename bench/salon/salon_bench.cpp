// The salons on a headless game with the shipped data files: what building the cat's scene
// costs (file loads, lookups, the popup and panels), each salon's scene change after the
// texture cache was emptied up to its first frame's draw list, and one game frame while the shampoo
// is dragged over the head (one move event: the point test, the layer and fill steps) against a
// frame with the finger still.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/application.h"
#include "platform/app/headless_driver.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/files/file_locator.h"
#include "salon/salon_nodes.h"
#include "salon/salon_scenes.h"
#include "shell/app_delegate.h"
#include "support/headless_game.h"
#include "support/scene_change.h"

namespace {

class BenchApp : public AppDelegate {
  public:
    using AppDelegate::AppDelegate;
    bool launchFinished() override {
        stage().createView("bench").setDesignSize(loom::kDesignSize);
        appendGameSearchPaths(game().files());
        stage().scenes().runFirst(GamePlaySceneCatSpa::createScene(game()));
        return true;
    }
};

struct Game {
    loom::Context context;
    std::unique_ptr<loom::HeadlessDriver> driver;
    Game() {
        loom::setLogEcho(false);
        context.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
        context.audio().useSilent();
        driver = std::make_unique<loom::HeadlessDriver>(
            context, [](loom::Context& c) { return std::make_unique<BenchApp>(c); });
    }
    salon::SalonScene* salon() {
        return dynamic_cast<salon::SalonScene*>(driver->runningScene()->children().front().get());
    }
    loom::Point head() { return salon::worldBox(salon()->animalRoot()->child("dummy")).center(); }
};

void BM_SalonSceneBuilt(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        loom::ScenePtr scene =
            GamePlaySceneCatSpa::createScene(static_cast<AppDelegate&>(game.driver->app()).game());
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_SalonSceneBuilt)->Unit(benchmark::kMillisecond);

const char* const kSalons[] = {"GamePlaySceneCatSpa", "GamePlaySceneGiraffSpa",
                               "GamePlaySceneLionSpa", "GamePlaySceneTigerSpa"};

// Each salon empties the texture cache as it is built, so every picture is read afresh.
void BM_SalonChange(benchmark::State& state) {
    const char* salon = kSalons[state.range(0)];
    benchsupport::HeadlessGame game("tuft-bench-salon", salon);
    benchsupport::timeSceneChange(state, game.game(), salon);
}
BENCHMARK(BM_SalonChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// MOVES is 0 (the finger rests on the head) or 1 (one move event a frame). The shampoo's
// foam is held below its limit so the stage never finishes.
void BM_SalonFrameWithShampoo(benchmark::State& state) {
    Game game;
    loom::HeadlessDriver& d = *game.driver;
    d.until([&] { return game.salon()->toolEnabled(0); }, 10);
    d.touchDown(d.viewPoint(salon::worldBox(game.salon()->toolButton(0)).center()));
    d.frames(1);
    const loom::Point head = game.head();
    loom::Node* foam = game.salon()->hairLayer(salon::HairRole::Foam);
    int k = 0;
    for (auto _ : state) {
        if (state.range(0) > 0) d.touchMove(d.viewPoint({head.x + (++k % 2 ? 1.f : -1.f), head.y}));
        d.frames(1);
        if (foam->opacity() > 200) foam->setOpacity(0);
    }
}
BENCHMARK(BM_SalonFrameWithShampoo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
