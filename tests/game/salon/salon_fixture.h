#pragma once
// Small stand-ins for an animal's data files, made from its AnimalTable, so that the salon's
// logic is tested on files whose every node and start value the test knows:
//
//   - the animal file: the twelve tool buttons (0-4, 5-9 and 10-11 brought in and out by the
//     tool-bar animations, in play order along the frame axis, so a highlight never moves a
//     button), the head box "dummy", the progress bar, both grids, "Pic", "ApplyStar",
//     "apppromotionbtn", "BackBg" and "Ch" embedding the character file;
//   - the character file: the bone paths and hair layers of the table, with the start
//     opacities the tools expect (foam, water, curls, colour clear; rough hair opaque);
//   - the background file and "snapShot.csb" (the frame out of view until "snap").

#include <string>

#include "platform/base/geometry.h"
#include "salon/animal_table.h"

namespace salontest {

// Where the fixture puts things, in design units (the animal root covers the design area).
struct FixtureLayout {
    static constexpr loom::Point kHead{480, 300};  // the head box's centre
    static constexpr float kHeadSide = 200;
    static constexpr float kButtonRowY = 560;
    static constexpr float kButtonSide = 70;
    static constexpr float kOffScreenY = -300;
    // x of tool button i in its set.
    static float buttonX(int i);
    static constexpr loom::Point kAppPromotion{900, 600};
    static constexpr float kItemRowY = 120;
    static float itemX(int k);  // k 0..11; items 6..11 sit where 0..5 do
    static constexpr loom::Point kPageButton0{900, 120};
    static constexpr loom::Point kPageButton1{60, 120};
};

// Writes the animal, background and character files of TABLE and "snapShot.csb" into DIR.
void writeAnimalFixture(const salon::AnimalTable& table, const std::string& dir);

}  // namespace salontest
