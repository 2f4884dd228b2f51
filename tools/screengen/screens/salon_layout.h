#pragma once
// Where things stand in the animal files and where each animation lies on the one frame
// axis (60 frames a second).
//
// A playing animation applies the tracks it keys and also every track whose keys lie on both
// sides of its range. The axis is therefore laid out in the order of a visit, and every
// track rests (the button at home, the character in its place) between two animations that
// key it, so an animation lying in between sees the rest value, which is what the node shows
// at that moment of the visit anyway. The highlights ("btnAni", "btnEmpty") come after every
// key of a button's position, so no highlight ever touches a button's position: the finger
// owns it while a tool is dragged.

#include "salon_file.h"

namespace screengen::salon {

constexpr int kFps = 60;

// Frame ranges, in the order of a visit.
struct Range {
    int start, end;
};
constexpr Range kButtonCome{0, 120};      // buttons 0-4 in by frame 98 (1.6 s)
constexpr Range kRemoveButton{130, 220};  // 0-4 out by 1.2 s
constexpr Range kButtonCome1{230, 360};   // 5-9 in by 1.6 s
constexpr Range kHandShower{370, 700};
constexpr Range kScissor{710, 960};
constexpr Range kStraightener{970, 1300};
constexpr Range kRemoveButton1{1310, 1400};  // 5-9 out by 1.2 s
constexpr Range kButtonCome2{1410, 1480};    // 10 and 11 in by 1.0 s
constexpr int kHighlightsStart = 1500;       // btnAni i, then btnEmpty i, for i = 0..9
constexpr int kHighlightStride = 80;
constexpr int kPulseFrames = 60;              // one pulse a second
constexpr int kEmptyOffset = 70;              // btnEmpty i lies this far after btnAni i's start
constexpr Range kStyleButtonAni{2300, 2360};  // btnAni10
constexpr Range kStyleGridCome{2370, 2420};
constexpr Range kStyleGridOut{2430, 2540};
constexpr Range kColourGridOut{2550, 2610};
constexpr Range kBottleAni{2620, 2680};  // btnAni11
constexpr int kBottleEmpty = 2690;       // btnEmpty11

constexpr Range highlightOf(int tool) {
    return {kHighlightsStart + kHighlightStride * tool,
            kHighlightsStart + kHighlightStride * tool + kPulseFrames};
}
constexpr int emptyOf(int tool) {
    return kHighlightsStart + kHighlightStride * tool + kEmptyOffset;
}

// The tool bar: five slots on the counter along the bottom of the screen, right of the
// fixed buttons (home, sound, camera and done sit at y = 40 up to x = 322).
constexpr double kSlotX[5] = {400, 510, 620, 730, 840};
constexpr double kToolY = 122;
constexpr double kToolScale = 0.85;  // 120-unit pictures: 102 units, 8 apart
constexpr double kBelowScreenY = -150;
constexpr Point kBottleHome{528.93, 134.58};  // fixed by the game
constexpr double kBottleScale = 0.8;
constexpr Point kStyleButtonHome{700, kToolY};

inline Point toolHome(int tool) {
    if (tool == 10) return kStyleButtonHome;
    if (tool == 11) return kBottleHome;
    return {kSlotX[tool % 5], kToolY};
}
inline double toolScale(int tool) {
    return tool == 11 ? kBottleScale : kToolScale;
}

// The target picture sits in the top left corner; it shrinks further into it while a grid
// is open.
constexpr Point kPicAt{82, 512};
constexpr double kPicScale = 0.65;
constexpr Point kPicAside{62, 545};
constexpr double kPicAsideScale = 0.5;

// The grids slide in from the right while the character steps to the left.
constexpr Point kGridShown{735, 380};
constexpr Point kGridAway{1320, 380};
constexpr double kGridScale = 0.85;

}  // namespace screengen::salon
