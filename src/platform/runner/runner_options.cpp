/*
 * Turns the words of the command line into a RunnerOptions, or into a reason why they can't be
 * used. Two tables tie each option name to a field of the result, so one loop serves them all.
 * Checks on a value or on a pair of options come after the loop, when the order of the words no
 * longer matters.
 */
#include "platform/runner/runner_options.h"

#include <functional>
#include <map>

namespace loom {

// The text is kept by hand beside the tables in parseRunnerOptions, so a new option has to be
// added in both places. "-h" is accepted too, though not listed here.
std::string runnerUsage() {
    return "usage: tuftalon [options]\n"
           "  --headless           no window or audio; fixed 1/30 s steps as fast as possible\n"
           "  --script FILE        replay input commands from FILE; the run ends with it\n"
           "  --trace FILE         write every observable event as a JSON line\n"
           "  --data-dir DIR       the writable folder (settings, photo, downloads)\n"
           "  --gallery-dir DIR    where saved photos are copied\n"
           "  --assets DIR         where the data files are\n"
           "  --feed-url URL       scheme and host of the promotion feed server\n"
           "  --privacy-url URL    scheme and host of the privacy page\n"
           "  --start CLASS        open the screen CLASS after the launch sequence\n"
           "  --no-ads             draw no ad placeholders (every message is still answered)\n"
           "  --record FILE        write what you do in the window as a script\n"
           "  --stats              show the statistics overlay\n"
           "  --draw WAY           who draws the window: auto (our rasterizer where OpenGL\n"
           "                       would run on the CPU), sdl (SDL's renderer), software\n"
           "  --report-first-frame print the monotonic clock (ns) at the first frame on\n"
           "                       standard error, for launch benchmarks\n"
           "  --verbose            every log line on standard error (the trace has them\n"
           "                       all); without it only warnings\n"
           "  --help               this text\n";
}

std::optional<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& args,
                                                std::string& why) {
    RunnerOptions o;
    // Both tables hold pointers into o, so o has to be declared before them and stay in place
    // until parsing is done.
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless},
        {"--no-ads", &o.noAds},
        {"--stats", &o.showStats},
        {"--help", &o.help},
        {"-h", &o.help},
        {"--report-first-frame", &o.reportFirstFrame},
        {"--verbose", &o.verbose},
    };
    const std::map<std::string, std::string*> values = {
        {"--script", &o.script},          {"--trace", &o.trace},
        {"--data-dir", &o.dataDir},       {"--gallery-dir", &o.galleryDir},
        {"--assets", &o.assets},          {"--feed-url", &o.feedUrl},
        {"--privacy-url", &o.privacyUrl}, {"--start", &o.start},
        {"--record", &o.record},          {"--draw", &o.draw},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=', so "--start=A=B" gives "--start" and "A=B". A word without the
        // leading "--" is never split.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        // A flag with a value, such as "--headless=1", skips this branch, isn't in the value table
        // either, and ends as an unknown option.
        if (auto f = flags.find(arg); f != flags.end() && !hasInline) {
            *f->second = true;
            continue;
        }
        auto v = values.find(arg);
        if (v == values.end()) {
            why = "unknown option " + args[i];
            return std::nullopt;
        }
        if (hasInline) {
            *v->second = inlineValue;
        } else if (i + 1 < args.size()) {
            *v->second = args[++i];
        } else {
            why = arg + " needs a value";
            return std::nullopt;
        }
        // Empty text in RunnerOptions stands for an option not given, so both "--trace=" and an
        // empty next word are refused.
        if (v->second->empty()) {
            why = arg + " needs a value";
            return std::nullopt;
        }
    }
    // Tested once after the loop: the last --draw wins, and the default "auto" passes.
    if (o.draw != "auto" && o.draw != "sdl" && o.draw != "software") {
        why = "--draw takes auto, sdl or software, not " + o.draw;
        return std::nullopt;
    }
    if (!o.record.empty() && o.headless) {
        why = "--record needs the window: there is nothing to record headless";
        return std::nullopt;
    }
    return o;
}

}  // namespace loom
