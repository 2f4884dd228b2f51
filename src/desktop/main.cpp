// tuftalon: the desktop game. Wires the game, the desktop host and the platform's runner.
#include <cstdio>

#include "game_config.h"
#include "host_peer.h"
#include "platform/jni/native_channel.h"
#include "platform/runner/runner.h"
#include "shell/app_delegate.h"
#include "shell/scene_map.h"
#include "shell/settings_keys.h"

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
    applyGameConfig(*options);

    loom::GameBinding game;
    std::string start = options->start;
    game.createApplication = [start](loom::Size surface) {
        return createApplication(surface, start);
    };
    game.knowsScreen = [](const std::string& name) { return isKnownScreen(name); };
    game.inboundEnvelope = [](const std::string& text) { loom::native::deliverInbound(text); };
    game.createPeer = [](const loom::RunnerOptions& o) -> std::unique_ptr<loom::RunnerPeer> {
        host::HostOptions h;
        h.headless = o.headless;
        h.noAds = o.noAds;
        return std::make_unique<HostPeer>(h);
    };
    for (auto key : keys::kStoredKeys) game.settingKeys.names.emplace_back(key);
    for (auto prefix : keys::kStoredFamilies) game.settingKeys.prefixes.emplace_back(prefix);
    return loom::runGame(*options, game);
}
