// assetgen: writes the game's data files.
//   assetgen --out DIR [--src DIR] [--jobs N] [--only GROUP...] [--force] [--list]
//   assetgen --preview DIR   (whole animals, for looking at)
// Exit status 0 when every selected group is made or up to date, 1 when one failed, 2 on a
// bad command line.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/group.h"
#include "core/runner.h"
#include "kit/text.h"
#include "pictures/animals.h"
#include "pictures/hair_styles.h"

int main(int argc, char** argv) {
    assetgen::RunOptions options;
    bool list = false;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Reading a value also moves i on, since the lambda captures it by reference: with "--jobs
        // 4" at i = 1 it returns argv[2], and the loop goes on at 3. A flag that ends the line has
        // nothing to take, so the program exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") {
            options.out = value();
        } else if (a == "--src") {
            options.src = value();
        } else if (a == "--jobs") {
            options.jobs = std::atoi(value().c_str());
        } else if (a == "--only") {
            // One name per flag, so several groups need the flag repeated. In "--only a b" the b
            // is read as an argument of its own and stops the run.
            options.only.push_back(value());
        } else if (a == "--force") {
            options.force = true;
        } else if (a == "--preview") {
            preview = value();
        } else if (a == "--list") {
            list = true;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    const auto groups = assetgen::allGroups();
    // Listing comes first and needs no output directory; it also wins over --preview when both are
    // given.
    if (list) {
        for (const auto& g : groups) std::printf("%s\n", g.name.c_str());
        return 0;
    }
    // Handled before the check on --out, because a preview writes to its own directory and runs no
    // groups.
    if (!preview.empty()) {
        // Whole animals as their character files show them, for looking at the art.
        assetgen::Output out(preview);
        for (assetgen::Animal an : assetgen::kAnimals) {
            const std::string key = assetgen::animalKey(an);
            assetgen::makeAnimalPreview(out, an, assetgen::RigUse::Salon, key + "-salon.png");
            assetgen::makeAnimalPreview(out, an, assetgen::RigUse::Menu, key + "-menu.png");
            assetgen::makeStagesPreview(out, an, key + "-stages.png");
            assetgen::makeStylesPreview(out, an, key + "-styles.png");
            assetgen::makeColoursPreview(out, an, 4, key + "-colours.png");
        }
        assetgen::releaseFonts();
        return 0;
    }
    if (options.out.empty()) {
        std::fprintf(stderr,
                     "usage: assetgen --out DIR [--src DIR] [--jobs N] [--only G] [--force]\n");
        return 2;
    }
    // Filled in after the loop, so --src wins wherever it stands on the command line.
    if (options.src.empty()) options.src = TUFT_ASSETGEN_SOURCE_DIR;

    // A steady clock, so that a change of the system time during a long run can't spoil the
    // figure.
    const auto start = std::chrono::steady_clock::now();
    const auto report = assetgen::runGroups(groups, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& f : report.failed) std::fprintf(stderr, "assetgen: FAILED %s\n", f.c_str());
    std::printf("assetgen: %zu groups made, %zu up to date, %zu failed in %.1f s\n",
                report.made.size(), report.skipped.size(), report.failed.size(), seconds);
    assetgen::releaseFonts();
    // Leaving here keeps a failed run from writing all.stamp.
    if (!report.failed.empty()) return 1;
    // The stamp stands for the full set, so a run narrowed by --only leaves it alone. The stream
    // creates the file but no directories: .stamps must exist by now.
    if (options.only.empty()) std::ofstream(options.out / ".stamps" / "all.stamp") << "ok\n";
    return 0;
}
