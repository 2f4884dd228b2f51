#pragma once
// Runs the built game binary headless as a child process, the way a player's machine would,
// with the trace and standard error read through pipes (so a file-size limit on the child
// does not cut them short). The child can be prepared before it starts (resource limits,
// dropped privileges) and killed with SIGKILL once its trace reached a given line.
//
// Every run is bounded: a child still running after `limitSeconds` is killed and reported
// as hung, so no fault can stall the suite.

#include <functional>
#include <string>
#include <vector>

namespace faults {

struct GameRun {
    std::vector<std::string> args;  // after the standard ones (--headless, --script, ...)
    std::string script;             // the commands, written into the run folder
    std::string folder;             // where the script goes; the child's working folder
    std::string dataDir;            // --data-dir
    // Runs in the child between fork and exec; returns false to end the child with 125.
    std::function<bool()> prepareChild;
    // When > 0: SIGKILL once this many trace lines arrived, `killDelayMicros` later.
    int killAfterLines = 0;
    int killDelayMicros = 0;
    double limitSeconds = 120;
};

struct GameResult {
    int status = -1;         // exit status, or -1 when the child did not exit by itself
    bool killed = false;     // ended by our SIGKILL
    long peakMemoryKib = 0;  // the child's peak resident memory
    bool hung = false;       // still running at the limit
    std::vector<std::string> trace;
    std::string err;

    bool traced(const std::string& fragment) const;
    int tracedCount(const std::string& fragment) const;
    bool said(const std::string& fragment) const { return err.find(fragment) != err.npos; }
    // The last "setting" line for KEY, or "" when the run never wrote it.
    std::string lastWrite(const std::string& key) const;
    // Whether the run reached the scene NAME.
    bool reached(const std::string& scene) const;
};

std::string gameBinary();
std::string assetsFolder();
// A run in FOLDER with its data in FOLDER/data.
GameRun gameRun(const std::string& folder, std::string script, std::vector<std::string> args = {});
GameResult runGame(const GameRun& run);

}  // namespace faults
