// assetcheck FILE [--expect-nodes a,b/c] [--expect-animations x,y] [--search DIR]...
// Prints every expected node and animation FILE lacks. Exit status: 0 all there,
// 1 something missing, 2 the file did not load or the command line is wrong.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "asset_check.h"
#include "platform/base/log.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: assetcheck FILE [--expect-nodes a,b/c] [--expect-animations x,y] "
                 "[--search DIR]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    std::vector<std::string> nodes, animations;
    assetcheck::CheckOptions options;
    // Options and the file may come in any order, and a repeated option adds to its list. Nothing
    // is loaded until the whole command line has been read.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next word and moves the loop's own i past it, so that it is not read again as
        // an argument. The word is taken whatever it looks like: "--search --help" names a folder
        // called "--help".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--expect-nodes") {
            if (!value(v)) return usage();
            for (auto& n : assetcheck::splitList(v)) nodes.push_back(n);
        } else if (arg == "--expect-animations") {
            if (!value(v)) return usage();
            for (auto& a : assetcheck::splitList(v)) animations.push_back(a);
        } else if (arg == "--search") {
            if (!value(v)) return usage();
            options.searchFolders.push_back(v);
        } else if (arg == "-h" || arg == "--help") {
            // Asking for help is not an error, so the status of usage() is ignored.
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "assetcheck: unknown option %s\n", arg.c_str());
            return usage();
        } else if (file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }
    // Also catches an empty argument, which leaves file empty.
    if (file.empty()) return usage();

    auto r = assetcheck::checkScene(file, nodes, animations, options);
    // Tested before the lists, because a failed load fills them with every expected name and would
    // otherwise end as status 1.
    if (!r.loaded) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), r.error.c_str());
        return 2;
    }
    for (const auto& n : r.missingNodes)
        std::printf("%s: missing node %s\n", file.c_str(), n.c_str());
    for (const auto& a : r.missingAnimations) {
        std::printf("%s: missing animation %s\n", file.c_str(), a.c_str());
    }
    return r.missingNodes.empty() && r.missingAnimations.empty() ? 0 : 1;
}
