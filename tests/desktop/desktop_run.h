/*
 * A test creates a RunFolder and passes it to runTuftalon, which writes the script there, starts
 * the binary as a child process, waits for it to end and reads its output files into a RunResult.
 * The result's dir is only a path into that folder, so the RunFolder must outlive any check on the
 * files. Passing the same folder to two runs lets the second find the data the first saved.
 */
#pragma once
// Runs the built tuftalon binary headless in a fresh folder and hands back what it left:
// exit status, standard error, the trace lines and the folder for the files it wrote.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {

struct RunResult {
    int status = -1;
    std::string err;
    std::vector<std::string> trace;
    std::filesystem::path dir;

    bool traced(const std::string& fragment) const {
        for (const auto& l : trace)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

class RunFolder {
  public:
    RunFolder() {
        // mkdtemp fills in the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/tuftalon-desktop-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    ~RunFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// A file that cannot be opened reads as an empty string.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// SCRIPT is written to a file; EXTRA options follow the standard headless ones.
inline RunResult runTuftalon(const RunFolder& folder, const std::string& script,
                             const std::vector<std::string>& extra = {}) {
    RunResult r;
    r.dir = folder.path();
    auto scriptFile = r.dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the fork.
    std::ofstream(scriptFile) << script;
    auto traceFile = r.dir / "trace.jsonl";
    auto errFile = r.dir / "stderr.txt";
    // "--window" in EXTRA stands for leaving out --headless.
    bool window = std::find(extra.begin(), extra.end(), "--window") != extra.end();
    std::vector<std::string> args = {std::string(TUFT_BINARY_DIR) + "/tuftalon",
                                     window ? "--no-ads" : "--headless",
                                     "--script",
                                     scriptFile.string(),
                                     "--trace",
                                     traceFile.string(),
                                     "--data-dir",
                                     (r.dir / "data").string(),
                                     "--gallery-dir",
                                     (r.dir / "gallery").string()};
    for (const auto& e : extra)
        if (e != "--window") args.push_back(e);
    pid_t pid = fork();
    if (pid == 0) {
        std::FILE* err = std::fopen(errFile.c_str(), "w");
        if (err) dup2(fileno(err), 2);
        if (chdir(r.dir.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        // These pointers lead into args, which must stay unchanged until execv.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // Death by signal becomes 128 plus its number: an abort, signal 6, gives 134.
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.err = slurp(errFile);
    std::istringstream lines(slurp(traceFile));
    for (std::string l; std::getline(lines, l);) r.trace.push_back(l);
    return r;
}

}  // namespace desktoptest
