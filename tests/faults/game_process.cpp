/*
 * Starts the game as a child process and turns its run into a GameResult. The child writes its
 * trace to standard output and its messages to standard error, and each goes through its own pipe
 * to the parent. One loop empties both pipes, counts trace lines to time a requested kill, and
 * enforces the time limit. Once both pipes have ended, the child is reaped for its exit status and
 * memory use, and the text is split into the lines that the GameResult queries search.
 */
#include "game_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace faults {
namespace {

using Clock = std::chrono::steady_clock;

// Reads what is there; false at end of file.
bool drain(int fd, std::string& into) {
    char buf[65536];
    // One read per call, made after poll has reported the descriptor, so a quiet pipe does not
    // hold up the other one.
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\nb" gives "a" here and leaves start at 2, so "b" is added below; "a\n" gives just "a",
    // with no empty last line.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    if (start < text.size()) lines.push_back(text.substr(start));  // cut short by a kill
    return lines;
}

int countLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

bool GameResult::traced(const std::string& fragment) const {
    return tracedCount(fragment) > 0;
}

int GameResult::tracedCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : trace) n += l.find(fragment) != std::string::npos;
    return n;
}

std::string GameResult::lastWrite(const std::string& key) const {
    // The closing quote makes the key match whole: StyleNo does not match a longer key that begins
    // with it. What comes back is the entire trace line, in which callers look for the value.
    const std::string tag = R"("ev":"setting","key":")" + key + "\"";
    std::string last;
    for (const auto& l : trace)
        if (l.find(tag) != std::string::npos) last = l;
    return last;
}

bool GameResult::reached(const std::string& scene) const {
    return traced(R"("ev":"scene","name":")" + scene + "\"");
}

std::string gameBinary() {
    return TUFT_BINARY_DIR "/tuftalon";
}

GameRun gameRun(const std::string& folder, std::string script, std::vector<std::string> args) {
    GameRun run;
    run.folder = folder;
    run.dataDir = folder + "/data";
    run.script = std::move(script);
    run.args = std::move(args);
    return run;
}

std::string assetsFolder() {
    return TUFT_BINARY_DIR "/assets";
}

GameResult runGame(const GameRun& run) {
    GameResult r;
    const std::string scriptFile = run.folder + "/script.txt";
    std::ofstream(scriptFile) << run.script;
    std::vector<std::string> args = {
        gameBinary(),           "--headless", "--no-ads",  "--assets",
        assetsFolder(),         "--script",   scriptFile,  "--trace",
        "/dev/stdout",          "--data-dir", run.dataDir, "--gallery-dir",
        run.folder + "/gallery"};
    // Appended last, so a run's own arguments follow the standard ones.
    args.insert(args.end(), run.args.begin(), run.args.end());

    int out[2], err[2];
    // Without pipes no child is started, and the result keeps its status of -1.
    if (::pipe(out) != 0 || ::pipe(err) != 0) return r;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // Once duplicated onto 1 and 2, the originals must go, here and in the parent: a pipe
        // reports its end when no write end is left open.
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        if (::chdir(run.folder.c_str()) != 0) ::_exit(126);
        if (run.prepareChild && !run.prepareChild()) ::_exit(125);
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must stay unchanged until execv.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    std::string traceText;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(run.limitSeconds));
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && pid > 0) {
        // The 100 ms timeout below brings the loop round to the deadline check even when the child
        // prints nothing.
        pollfd fds[2] = {{out[0], static_cast<short>(outOpen ? POLLIN : 0), 0},
                         {err[0], static_cast<short>(errOpen ? POLLIN : 0), 0}};
        ::poll(fds, 2, 100);
        if (fds[0].revents) outOpen = drain(out[0], traceText);
        if (fds[1].revents) errOpen = drain(err[0], r.err);
        // Counts finished lines: with killAfterLines at 3, "a\nb\nc" holds two and the child runs
        // on.
        if (!r.killed && run.killAfterLines > 0 && countLines(traceText) >= run.killAfterLines) {
            if (run.killDelayMicros > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(run.killDelayMicros));
            ::kill(pid, SIGKILL);
            // Set so the signal is sent once; the loop goes on reading, which keeps what the child
            // wrote before it died.
            r.killed = true;
        }
        if (Clock::now() > deadline && !r.hung) {
            ::kill(pid, SIGKILL);
            r.hung = true;
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    int wstatus = 0;
    struct rusage usage {};
    // wait4 reaps the child and reports its resource use in one call; Linux gives ru_maxrss in
    // KiB.
    if (pid > 0 && ::wait4(pid, &wstatus, 0, &usage) == pid) r.peakMemoryKib = usage.ru_maxrss;
    if (pid > 0 && WIFEXITED(wstatus)) {
        r.status = WEXITSTATUS(wstatus);
        r.killed = false;  // it ended by itself before the signal landed
    }
    r.trace = splitLines(traceText);
    return r;
}

}  // namespace faults
