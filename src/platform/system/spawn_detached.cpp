/*
 * Starts a program through posix_spawnp and, for the detached form, gives the wait for its end to
 * a thread of its own. A failed start is reported through errno, which callers may read after
 * either function.
 */
#include "platform/system/spawn_detached.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace loom {

pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args) {
    // Holds borrowed pointers into program and args, which outlive the spawn call; the list must
    // end in a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Its own session: a Ctrl-C meant for the game does not reach the browser it started.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns its error instead of setting errno; storing it after the destroy
        // calls keeps them from overwriting it.
        errno = rc;
        return -1;
    }
    return pid;
}

bool spawnDetached(const std::string& program, const std::vector<std::string>& args) {
    pid_t pid = spawnProgram(program, args);
    if (pid < 0) return false;
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR retries; any other result ends the thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace loom
