#pragma once
// A whole salon visit as a script of the headless runner's commands, the way a player plays
// it: every tool from its button to the head, a style, a colour, the big banner closed, a
// photo saved, and the way out. Tests that run the real binary on the shipped data files
// share it.

#include <sstream>
#include <string>

#include "salon/animal_table.h"

namespace tuft_test {

// The moves each stage takes with the shipped files' start values: the steps and the move
// that finishes. The dryer and the growth spray fill in steps of 0.001 (the giraffe's spray
// 0.002), which in float arithmetic reach 1.0 on the 1,001st (501st) step.
inline int movesFor(const salon::AnimalTable& a, int tool) {
    switch (tool) {
        case 0:
        case 8:
        case 11:
            return 241;
        case 1:
        case 2:
        case 4:
            return 236;
        case 3:
            return 1002;
        case 7:
            return a.progressiveTool(7)->fillStep > 0.0015f ? 502 : 1002;
        default:
            return 1;  // the one-touch tools
    }
}

struct VisitShots {
    std::string finished;           // the styled animal with the controls shown, before the photo
    std::string midTreatment = {};  // if given: halfway through the shower, the tool just lifted
};

// STYLE and COLOUR count from 1, as the grids' items do from 0.
inline std::string visitScript(const salon::AnimalTable& a, bool challenge, int style, int colour,
                               const VisitShots& shots) {
    const std::string file = a.animalFile;
    std::ostringstream s;
    const auto carry = [&](int tool, int moves, double after) {
        s << "carry " << file << ":btn" << tool << " " << file << ":dummy " << moves << "\nwait "
          << after << "\n";
    };
    const auto play = [&](int tool, double after) { carry(tool, movesFor(a, tool), after); };
    s << "wait 3.5\n";
    play(0, 2.6);
    if (shots.midTreatment.empty()) {
        play(1, 2.6);
    } else {
        // Lifted halfway, the shower still over the head and its drops falling; it is back
        // on its button and takes the rest after 1.5 s.
        const int half = movesFor(a, 1) / 2;
        carry(1, half, 0.2);
        s << "shot " << shots.midTreatment << "\nwait 1.5\n";
        carry(1, movesFor(a, 1) - half, 2.6);
    }
    for (int tool : {2, 3}) play(tool, 2.6);
    play(4, 7.1);  // the second set of buttons comes in
    play(5, 7.1);
    play(6, 6.1);
    play(7, 2.6);
    play(8, 2.6);
    play(9, a.straightener == salon::StraightenerShow::Short ? 12.1 : 11.6);
    s << "tap " << file << ":btn10\nwait 1.1\n";
    if (style > 6) s << "tap " << file << ":Stylegrid/girdbtn0\n";
    s << "tap " << file << ":Stylegrid/item" << style - 1 << "\nwait 3.4\n";
    if (colour > 6) s << "tap " << file << ":Colourgrid/girdbtn0\n";
    s << "tap " << file << ":Colourgrid/item" << colour - 1 << "\nwait 3.4\n";
    play(11, 2.6);
    // The ad-loading overlay runs out (6.2 s), the banner notices at its next poll (8.0 s),
    // then its cross closes it and the salon notices at its next poll.
    s << "wait 8.5\ntap promotion/BigBannerland.csb:cross\nwait 2.1\n";
    // The photo's call-back comes two frames after the tap.
    s << "shot " << shots.finished << "\ntap camera\nwait 4.0\n";
    s << "tap snapShot.csb:frame/save\nwait 1.0\n";
    if (challenge) {
        s << "tap done\nwait 1.6\ntap levelUpMenu.csb:home\nwait 1.0\n";
    } else {
        s << "tap 40 40\nwait 1.0\n";
    }
    return s.str();
}

}  // namespace tuft_test
