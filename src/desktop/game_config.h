#pragma once
// The command line's settings that belong to the game: the promotion feed server and the
// privacy page's address.

#include "platform/runner/runner_options.h"

void applyGameConfig(const loom::RunnerOptions& options);
