/*
 * Copies the feed and privacy addresses, leaving the GameOptions default wherever one is empty.
 */
#include "game_config.h"

GameOptions gameOptionsFrom(const loom::RunnerOptions& options) {
    GameOptions game;
    if (!options.feedUrl.empty()) game.feedServer = options.feedUrl;
    if (!options.privacyUrl.empty()) game.privacyServer = options.privacyUrl;
    return game;
}
