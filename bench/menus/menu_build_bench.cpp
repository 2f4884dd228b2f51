// The menu screens on a headless game with the built data files: building each screen's
// scene (construction and entry, as a scene change does), the same up to its first frame's
// draw list with every picture it draws decoded (what a player waits for), and one
// main-menu frame with its animals, buttons and finger trail running and the draw list made.

#include <benchmark/benchmark.h>

#include "shell/scene_map.h"
#include "support/headless_game.h"
#include "support/scene_change.h"

namespace {

const char* const kScreens[] = {"MainMenu", "GamePlaySceneSelection",
                                "GamePlaySceneAnimalSelection", "GamePlaySceneHairStyleSelection"};

struct Game : benchsupport::HeadlessGame {
    explicit Game(const char* start) : HeadlessGame("tuft-bench-menus", start) {}
};

void BM_BuildScreen(benchmark::State& state) {
    const char* screen = kScreens[state.range(0)];
    Game game(screen);
    for (auto _ : state) {
        loom::ScenePtr scene = game.game().createSceneByName(screen);
        scene->enterTree();
        benchmark::DoNotOptimize(scene.get());
        scene->exitTree();
    }
    state.SetLabel(screen);
}
BENCHMARK(BM_BuildScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SceneChange(benchmark::State& state) {
    const char* screen = kScreens[state.range(0)];
    Game game(screen);
    benchsupport::timeSceneChange(state, game.game(), screen);
}
BENCHMARK(BM_SceneChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MainMenuFrame(benchmark::State& state) {
    Game game("MainMenu");
    game.driver->seconds(3.0);  // the buttons are in and idling
    for (auto _ : state) game.driver->frames(1);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
