#pragma once
// A headless game for the benchmarks: the built data files, silent audio and its own settings
// in a fresh temporary folder, removed again at the end.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/context.h"
#include "platform/app/headless_driver.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/store/settings_store.h"
#include "shell/app_delegate.h"

namespace benchsupport {

struct HeadlessGame {
    std::string folder;
    loom::Context context;
    std::unique_ptr<loom::HeadlessDriver> driver;

    // Starts on the scene START in a folder named after PREFIX. SEED, if given, writes the
    // settings the benchmark needs before the game starts.
    HeadlessGame(const char* prefix, const std::string& start,
                 const std::function<void(loom::SettingsStore&)>& seed = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        loom::setLogEcho(false);
        context.settings().open(folder + "/settings.db");
        if (seed) seed(context.settings());
        context.folders().setWritable(folder + "/");
        context.files().setAssetsRoot(TUFT_BINARY_DIR "/assets");
        context.audio().useSilent();
        driver = std::make_unique<loom::HeadlessDriver>(context, [start](loom::Context& c) {
            return createApplication(c, loom::kDesignSize, start);
        });
    }
    ~HeadlessGame() {
        driver.reset();
        context.settings().close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    GameContext& game() { return static_cast<AppDelegate&>(driver->app()).game(); }
    HeadlessGame& operator=(const HeadlessGame&) = delete;
};

}  // namespace benchsupport
