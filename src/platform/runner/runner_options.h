#pragma once
// The desktop runner's command line.

#include <optional>
#include <string>
#include <vector>

namespace loom {

struct RunnerOptions {
    bool headless = false;   // no window, no audio device, fixed 1/30 s steps, no sleeping
    std::string script;      // input commands to replay; the run ends at the script's end
    std::string trace;       // one JSON object per line for each observable event
    std::string dataDir;     // the writable folder ("" = the per-user default)
    std::string galleryDir;  // where saved photos are copied ("" = the per-user default)
    std::string assets;      // the data files ("" = next to the executable, or as built)
    std::string feedUrl;     // scheme and host of the promotion feed server
    std::string privacyUrl;  // scheme and host of the privacy page
    std::string start;       // screen class to open after the launch sequence
    bool noAds = false;      // the desktop host draws no ad placeholders
    std::string record;      // write what a person does in the window as a script
    bool showStats = false;  // the statistics overlay (off unless asked for)
    // Who draws the window's frames: "auto" (our rasterizer where OpenGL would run on the
    // CPU), "sdl" (SDL's renderer, quad by quad), "software" (our rasterizer).
    std::string draw = "auto";
    bool reportFirstFrame = false;  // the clock at the first frame, on standard error
    bool verbose = false;           // every log line on standard error, not only warnings
    bool help = false;
};

// Parses ARGS (without the program name). On a mistake returns nothing and says why in WHY.
std::optional<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& args,
                                                std::string& why);
std::string runnerUsage();

}  // namespace loom
