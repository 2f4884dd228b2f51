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
// Each highlight is one 5 s loop (the hint hand shows in its last two seconds), then the
// tool's "btnEmpty" frame; then the style button's and the bottle's.
constexpr int kHighlightsStart = 1500;
constexpr int kHighlightFrames = 300;
constexpr int kHighlightStride = 320;
constexpr int kEmptyOffset = 310;  // btnEmpty i lies this far after btnAni i's start
constexpr int kHighlightsEnd = kHighlightsStart + 10 * kHighlightStride;
constexpr Range kStyleButtonAni{kHighlightsEnd, kHighlightsEnd + kHighlightFrames};  // btnAni10
constexpr Range kStyleGridCome{kStyleButtonAni.end + 10, kStyleButtonAni.end + 60};
constexpr Range kStyleGridOut{kStyleGridCome.end + 10, kStyleGridCome.end + 120};
constexpr Range kColourGridOut{kStyleGridOut.end + 10, kStyleGridOut.end + 70};
constexpr Range kBottleAni{kColourGridOut.end + 10, kColourGridOut.end + 10 + kHighlightFrames};
constexpr int kBottleEmpty = kBottleAni.end + 10;  // btnEmpty11

constexpr Range highlightOf(int tool) {
    return {kHighlightsStart + kHighlightStride * tool,
            kHighlightsStart + kHighlightStride * tool + kHighlightFrames};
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

// Where the finger holds each tool (its anchor, in fractions of its picture from the bottom
// left): at the working point, so what pours out lands under the finger and the tool
// stays in view beside it. CENTRE is the middle of what is drawn, which stands in the slot.
struct ToolGrip {
    Point anchor;
    Point centre;
};
constexpr Point kMiddle{0.5, 0.5};
inline constexpr ToolGrip kToolGrips[12] = {
    {{0.167, 0.467}, {0.483, 0.467}},  // shampoo: under its spout, where the drops land
    {{0.908, 0.5}, {0.425, 0.5}},      // shower: in its water (it is turned to face down)
    {kMiddle, kMiddle},                // towel
    {{0.017, 0.6}, {0.54, 0.45}},      // dryer: in the air before its nozzle
    {kMiddle, kMiddle},                // comb
    {kMiddle, kMiddle},                // hand shower: its show moves it
    {kMiddle, kMiddle},                // scissors
    {{0.033, 0.79}, {0.46, 0.475}},    // growth spray: in the mist before its nozzle
    {kMiddle, kMiddle},                // rollers
    {kMiddle, kMiddle},                // straightener: its show moves it
    {kMiddle, kMiddle},                // style button (tapped)
    {kMiddle, kMiddle},                // colour bottle
};
constexpr double kToolPicture = 120;  // the tools' pictures are 120 x 120

inline double toolScale(int tool) {
    return tool == 11 ? kBottleScale : kToolScale;
}
// Where a tool's picture stands in the tool bar: its slot.
inline Point toolSlot(int tool) {
    if (tool == 10) return kStyleButtonHome;
    if (tool == 11) return kBottleHome;
    return {kSlotX[tool % 5], kToolY};
}
// The button's position at home: the slot, moved by the grip so that the drawing stands in
// the slot whatever its anchor.
inline Point toolHome(int tool) {
    const ToolGrip& g = kToolGrips[tool];
    const double k = kToolPicture * toolScale(tool);
    const Point slot = toolSlot(tool);
    return {slot.x + (g.anchor.x - g.centre.x) * k, slot.y + (g.anchor.y - g.centre.y) * k};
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
