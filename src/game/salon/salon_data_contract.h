#pragma once
// The four salons' needs of the data files. Their hair layers, eye and hair-bone paths,
// picture folders and progressive-tool sounds come from the animal tables the salon itself
// reads; every other name the salon looks up, plays or loads is one of those below, which the
// salon's code and its contract both use, so that neither can name what the other does not.

#include <string>
#include <string_view>

#include "services/data_contract.h"

namespace salon_names {

// Nodes of the animal file.
inline constexpr const char* kMoreAppsButton = "apppromotionbtn";
inline constexpr const char* kBackground = "BackBg";
inline constexpr const char* kCharacter = "Ch";
inline constexpr const char* kBar = "bar";
inline constexpr const char* kBarInner = "inner";  // below "bar"
inline constexpr const char* kHeadBox = "dummy";
inline constexpr const char* kStyleGrid = "Stylegrid";
inline constexpr const char* kColourGrid = "Colourgrid";
inline constexpr const char* kStars = "ApplyStar";
inline constexpr const char* kTargetPicture = "Pic";
inline constexpr const char* kTargetPictureInner = "inner";  // below "Pic"
inline constexpr const char* kToolButton = "btn";            // + 0 .. 11
inline constexpr const char* kToolDrop = "drop";             // below the tools that pour
inline constexpr int kToolsWithDrop[] = {0, 1, 3, 4, 7, 11};
inline constexpr const char* kGridItem = "item";           // + 0 .. 11, below each grid
inline constexpr const char* kGridPageButton = "girdbtn";  // + 0 .. 1, below each grid
inline constexpr int kGridPageButtons = 2;

// Animations of the animal file.
inline constexpr const char* kToolBarIn = "ButtonCome";
inline constexpr const char* kSecondSetIn = "ButtonCome1";
inline constexpr const char* kThirdSetIn = "ButtonCome2";
inline constexpr const char* kFirstSetOut = "RemoveButton";
inline constexpr const char* kSecondSetOut = "RemoveButton1";
inline constexpr const char* kHandShowerShow = "HandShowerWorking";
inline constexpr const char* kStraightenerShow = "StarnerWorking";
inline constexpr const char* kStyleGridIn = "StyleGridCome";
inline constexpr const char* kStyleGridOut = "StyleGridOut";
inline constexpr const char* kColourGridOut = "ColourGridOut";
inline constexpr const char* kToolHighlight = "btnAni";  // + 0 .. 11
inline constexpr const char* kToolHeld = "btnEmpty";     // + every tool but the style grid
inline constexpr int kStyleGridTool = 10;

// Animations of the character file.
inline constexpr const char* kBreathing = "Breathing";
inline constexpr const char* kHairMoving = "hairAni";
inline constexpr const char* kHairStill = "hairEmpty";
inline constexpr const char* kExpression = "MainAni";

// The photo frame.
inline constexpr const char* kFrameFile = "snapShot.csb";
inline constexpr const char* kFramePicture = "frame/pic";
inline constexpr const char* kFrameSave = "frame/save";
inline constexpr const char* kFrameCross = "frame/cross";
inline constexpr const char* kFrameIn = "snap";
inline constexpr const char* kFrameOut = "snapOut";

// Pictures and particle files loaded by name.
inline constexpr const char* kCameraPicture = "camera.png";
inline constexpr const char* kDonePicture = "done.png";
inline constexpr const char* kHomePicture = "home.png";
inline constexpr const char* kTargetLookFolder = "HairStyleSelection/";  // + style + ".png"
inline constexpr const char* kBottleFolder = "HairStyle/bottle/";        // + colour + ".png"
inline constexpr const char* kFinishBurst = "particles/DressUpEnd.plist";
inline constexpr const char* kFingerTrail = "particles/moveParticle.plist";
inline constexpr const char* kSpareBurst = "particles/dressExp.plist";

// Sounds, beside the progressive tools' own.
inline constexpr const char* kTapSound = "sounds/selection.mp3";
inline constexpr const char* kStartSound = "sounds/startSP.mp3";
inline constexpr const char* kStyleChosenSound = "sounds/select-hair-design.mp3";
inline constexpr const char* kColourChosenSound = "sounds/colour-done.mp3";
inline constexpr const char* kCompletionSound = "sounds/completion-sound-1.mp3";
inline constexpr const char* kMatchSound = "sounds/congratulation.mp3";
inline constexpr const char* kNoMatchSound = "sounds/try-again.mp3";
inline constexpr const char* kCameraSound = "sounds/camera.mp3";
inline constexpr const char* kPhotoSound = "sounds/completion.mp3";
inline constexpr const char* kSaveSound = "sounds/save.mp3";
inline constexpr const char* kHandShowerSound = "sounds/hand-shower.mp3";
inline constexpr const char* kHandShowerEndSound = "sounds/hand-showerend.mp3";
inline constexpr const char* kScissorSound = "sounds/scissor.mp3";
inline constexpr const char* kScissorEndSound = "sounds/cuttingend.mp3";
inline constexpr const char* kStraightenerSound = "sounds/staitner.mp3";
inline constexpr const char* kStraightenerEnd1Sound = "sounds/staitner-layersend1.mp3";
inline constexpr const char* kStraightenerEnd2Sound = "sounds/staitner-layersend2.mp3";
inline constexpr const char* kColourEndSoundFolder = "sounds/HairColourExp/";  // + 0 .. 5 + ".mp3"
inline constexpr int kColourEndSounds = 6;

// The names built by number, one spelling for the salon and its contract.
std::string numbered(std::string_view prefix, int n);         // "btn", 3 -> "btn3"
std::string numberedPicture(std::string_view folder, int n);  // folder + n + ".png"
// styleFolder + style + "/" + colour + ".png"; a chosen style shows first in colour 1.
std::string stylePicture(std::string_view styleFolder, int style, int colour);
std::string colourEndSound(int n);  // 0 .. kColourEndSounds - 1

}  // namespace salon_names

void declareSalonData(DataContracts& out);
