#pragma once
// The salon's fixed numbers: durations in seconds, positions in design units. Durations that
// appear once stay at their step in the sequence; those shared by several sequences live here.

#include "platform/base/geometry.h"

namespace salon {

// --- the tool bar ---
inline constexpr double kToolBarDelay = 1.0;       // entry end -> "ButtonCome"
inline constexpr double kFirstSetArrives = 2.333;  // "ButtonCome" -> tool 0 enabled
inline constexpr double kSetLeaves = 2.0;          // "RemoveButton(1)" -> "ButtonCome(1|2)"
inline constexpr double kSecondSetArrives = 2.5;   // "ButtonCome1" -> tool 5 enabled
inline constexpr double kThirdSetArrives = 1.5;    // "ButtonCome2" -> tool 10 enabled

// --- picking up and putting back ---
inline constexpr double kFlyHome = 0.3;      // a tool's flight back to its home
inline constexpr double kPutBackRest = 0.5;  // put back -> highlight again, busy cleared
inline constexpr float kShampooHeldRotation = -28;
inline constexpr float kShowerHeldRotation = 93;

// --- finishing a stage ---
inline constexpr double kFinishBurstDelay = 0.5;   // finish -> burst and end sound
inline constexpr double kNextToolDelay = 2.0;      // burst -> next tool enabled
inline constexpr double kShowNextToolDelay = 1.5;  // a show's burst -> next tool enabled
inline constexpr int kTowelSoundEvery = 30;        // steps

// --- grids ---
inline constexpr double kGridOpens = 1.0;      // busy while the style grid comes
inline constexpr double kChoiceShown = 1.0;    // a choice -> its grid goes out
inline constexpr double kGridLeaves = 2.3333;  // grid out -> free again
inline constexpr float kChosenItemScale = 1.2f;

// --- panels, judging and the photo ---
inline constexpr double kPanelPoll = 2.0;       // "MoreAppClick", "BigBannerCross"
inline constexpr double kCelebration = 1.48;    // the reward popup's celebration
inline constexpr double kPhotoTouchLock = 3.5;  // frame in -> touches again
inline constexpr double kFailedPhotoLock = 0.2;
inline constexpr double kCrossPress = 0.2;  // each half of the cross's press
inline constexpr float kPulseSeconds = 0.3f;
inline constexpr float kPulseHigh = 1.1f;
inline constexpr float kPulseLow = 1.0f;

// --- places and layers ---
inline constexpr loom::Point kCentre{480, 320};
inline constexpr loom::Point kHomeButtonAt{40, 40};
inline constexpr loom::Point kSoundButtonAt{120, 40};
inline constexpr loom::Point kCameraButtonAt{200, 40};
inline constexpr loom::Point kDoneButtonAt{280, 40};
inline constexpr loom::Point kSpareBurstAt{510, 50};
inline constexpr loom::Point kColourBottleHome{528.93f, 134.58f};
inline constexpr float kEyeRadius = 10;

inline constexpr int kButtonZ = 1;
inline constexpr int kPanelZ = 3;  // exit dialog, photo frame, more-apps panel
inline constexpr int kBigBannerZ = 4;
inline constexpr int kFinishBurstZ = 5;
inline constexpr int kTrailZ = 6;
inline constexpr int kRewardZ = 15;
inline constexpr float kExitDialogGlobalZ = 3;
inline constexpr float kFrameButtonGlobalZ = 1;

}  // namespace salon
