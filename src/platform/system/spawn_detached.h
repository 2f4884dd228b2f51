#pragma once
// Starting a helper program without a shell: the arguments reach it exactly as given, so
// nothing in them (quotes, "$(...)", ";") is ever interpreted.

#include <sys/types.h>

#include <string>
#include <vector>

namespace loom {

// Starts `program` (looked up in PATH) with `args` after argv[0], in a new session with
// standard input from /dev/null. Returns the child's pid, or -1 with errno set.
// The caller reaps the child.
pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args);

// spawnProgram, and a detached thread that reaps the child when it ends, so that a helper
// left running never blocks the game and a finished one leaves no zombie.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace loom
