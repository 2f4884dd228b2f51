#pragma once
// The command line's settings that belong to the game: the promotion feed server and the
// privacy page's address.

#include "platform/runner/runner_options.h"
#include "services/game_context.h"

GameOptions gameOptionsFrom(const loom::RunnerOptions& options);
