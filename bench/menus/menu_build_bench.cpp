// The menu screens on a headless game with the built data files: building each screen's
// scene (construction and entry, as a scene change does) and one main-menu frame with its
// animals, buttons and finger trail running and the draw list made.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/headless_driver.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/store/settings_store.h"
#include "shell/app_delegate.h"
#include "shell/scene_map.h"

namespace {

const char* const kScreens[] = {"MainMenu", "GamePlaySceneSelection",
                                "GamePlaySceneAnimalSelection", "GamePlaySceneHairStyleSelection"};

struct Game {
    std::string folder;
    std::unique_ptr<loom::HeadlessDriver> driver;
    explicit Game(const char* start) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tuft-bench-menus-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        loom::setLogEcho(false);
        loom::SettingsStore::shared().open(folder + "/settings.db");
        loom::setWritableFolder(folder + "/");
        loom::FileLocator::shared().setAssetsRoot(TUFT_BINARY_DIR "/assets");
        loom::AudioService::shared().useSilent();
        driver = std::make_unique<loom::HeadlessDriver>(
            [start] { return createApplication(loom::kDesignSize, start); });
    }
    ~Game() {
        driver.reset();
        loom::SettingsStore::shared().close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_BuildScreen(benchmark::State& state) {
    const char* screen = kScreens[state.range(0)];
    Game game(screen);
    for (auto _ : state) {
        loom::ScenePtr scene = createSceneByName(screen);
        scene->enterTree();
        benchmark::DoNotOptimize(scene.get());
        scene->exitTree();
    }
    state.SetLabel(screen);
}
BENCHMARK(BM_BuildScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
    Game game("MainMenu");
    game.driver->seconds(3.0);  // the buttons are in and idling
    for (auto _ : state) game.driver->frames(1);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
