// tuftalon: the game on the desktop and on Android. Wires the game, the desktop host and the
// platform's runner. On Android this is the library's SDL_main (SDL_main.h renames it), which
// SDL's activity calls on its game thread; the host's Java side answers the bridge there.
#include <SDL_main.h>

#include <cstdio>

#include "game_config.h"
#include "host_peer.h"
#include "platform/jni/java_vm.h"
#include "platform/jni/native_channel.h"
#include "platform/runner/runner.h"
#include "services/settings_keys.h"
#include "shell/app_delegate.h"
#include "shell/scene_map.h"

// SDL's activity looks SDL_main up by name, so it must stay visible in a library built with
// hidden symbols.
#if defined(__ANDROID__)
__attribute__((visibility("default")))
#endif
int main(int argc, char** argv) {
    std::string error;
    auto options = loom::parseRunnerOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "tuftalon: %s\n%s", error.c_str(), loom::runnerUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(loom::runnerUsage().c_str(), stdout);
        return 0;
    }
    loom::GameBinding game;
    game.createApplication = [start = options->start, gameOptions = gameOptionsFrom(*options)](
                                 loom::Context& context, loom::Size surface) {
        return createApplication(context, surface, start, gameOptions);
    };
    game.knowsScreen = [](const std::string& name) { return isKnownScreen(name); };
    game.inboundEnvelope = [](const std::string& text) { loom::native::deliverInbound(text); };
    game.createPeer = [](const loom::RunnerOptions& o,
                         loom::Context& context) -> std::unique_ptr<loom::RunnerPeer> {
        // Inside an app the host's own Java side shows the ads and copies the photos.
        if (loom::jni::vmAttached()) return nullptr;
        host::HostOptions h;
        h.headless = o.headless;
        h.noAds = o.noAds;
        h.folders = &context.folders();
        return std::make_unique<HostPeer>(h);
    };
    for (auto key : keys::kStoredKeys) game.settingKeys.names.emplace_back(key);
    for (auto prefix : keys::kStoredFamilies) game.settingKeys.prefixes.emplace_back(prefix);
    return loom::runGame(*options, game);
}
