// The reward popup on a headless game: building it (every salon does so on entry, so it
// adds to the salon's start) and one game frame while it celebrates, with the star shower
// and the looping message running and the frame's draw list made.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/application.h"
#include "platform/app/headless_driver.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"
#include "platform/core/layer.h"
#include "platform/core/scene.h"
#include "platform/files/file_locator.h"
#include "reward/level_up.h"
#include "shell/app_delegate.h"

namespace {

// One empty layer as the running scene, with the game's search paths.
class BenchApp : public AppDelegate {
  public:
    using AppDelegate::AppDelegate;
    bool launchFinished() override {
        stage().createView("bench").setDesignSize(loom::kDesignSize);
        appendGameSearchPaths(game().files());
        auto scene = loom::Scene::create();
        scene->setName("Bench");
        auto layer = std::make_shared<loom::Layer>();
        host = layer.get();
        scene->add(layer);
        stage().scenes().runFirst(scene);
        return true;
    }
    loom::Layer* host = nullptr;
};

struct Game {
    BenchApp* app = nullptr;
    loom::Context context;
    std::unique_ptr<loom::HeadlessDriver> driver;
    Game() {
        loom::setLogEcho(false);
        context.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
        context.audio().useSilent();
        driver = std::make_unique<loom::HeadlessDriver>(context, [this](loom::Context& c) {
            auto made = std::make_unique<BenchApp>(c);
            app = made.get();
            return made;
        });
    }
};

void BM_LevelUpCreate(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        auto popup = LevelUp::createLevelUp(game.app->game(), nullptr, game.app->host, 2);
        game.app->host->add(popup, 15);
        benchmark::DoNotOptimize(popup.get());
        game.app->host->remove(popup.get());
    }
}
BENCHMARK(BM_LevelUpCreate)->Unit(benchmark::kMicrosecond);

void BM_LevelUpCelebrationFrame(benchmark::State& state) {
    Game game;
    auto popup = LevelUp::createLevelUp(game.app->game(), nullptr, game.app->host, 2);
    game.app->host->add(popup, 15);
    popup->showLevel();
    game.driver->seconds(3);  // hearts done, star shower at its steady count
    for (auto _ : state) game.driver->frames(1);
}
BENCHMARK(BM_LevelUpCelebrationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
