#pragma once
// Everything in which the four salons differ, as data: one table per animal. The salon
// itself (salon_scene.h) is written once and reads only these tables, and so does every other
// place that needs to know the animals: the screens by class name, the animal selection's
// cards, the reward popup's replay and the data contracts. A fifth animal is one more table
// (animal_table.cpp, listed in animals()) and one more thin class (salon_scenes.h), besides
// its data files.
//
// Hair layers are named by the role they play for the tools; an animal that lacks a role
// simply has no entry for it, and every tool step on that role is skipped.

#include <array>
#include <optional>
#include <vector>

#include "platform/base/geometry.h"
#include "services/game_context.h"
#include "services/settings_keys.h"

namespace salon {

enum class HairRole {
    Foam,
    BackFoam,
    Water,
    BackWater,
    RoughA,  // decides when the comb is done
    RoughB,
    RoughC,
    Cut,
    CurlA,  // decides when the rollers are done
    CurlB,
    Style,
    Colour,
    BackColour,
};
inline constexpr int kHairRoleCount = 13;

// Which hair bone of the character a layer hangs from: H or H2.
enum class HairBone { Front, Back };

struct HairLayerPath {
    HairRole role;
    HairBone bone;
    const char* name;
};

// How a move event decides whether the tool is over the animal.
enum class HitTest {
    FingerInHead,      // the finger's point lies in the head box
    ToolOverlapsHead,  // the tool button's box overlaps the head box
};

// When a progressive stage is done.
struct StageLimit {
    enum class Kind { LayerAbove, LayerAtMost, FillAtLeast } kind;
    HairRole role;  // for the two layer kinds
    float limit;
};

struct LayerStep {
    HairRole role;
    int delta;  // opacity units per move event
};

struct LayerValue {
    HairRole role;
    int opacity;
};

// How a progressive tool sounds while it works.
enum class WorkingSound {
    Looping,          // started once per stay over the animal
    EveryThirtieth,   // the towel: played once on every 30th step
    LoopingWithHair,  // the dryer: looping, with "hairAni" on the animal
};

// A dragged tool whose stage advances one step per move event over the animal.
struct ProgressiveTool {
    int index;
    HitTest test;
    StageLimit limit;
    std::vector<LayerStep> steps;
    float fillStep;  // added to the progress fill's horizontal scale per step
    const char* workingSound;
    WorkingSound soundKind;
    std::vector<LayerValue> endValues;
    // Played 0.5 s after the finish; null for none. The colour bottle picks one of
    // kColourEndSounds instead.
    const char* endSound;
};

enum class StraightenerShow {
    Long,   // 11.5 s to the style grid: curl A, then curl B (or curl A again)
    Short,  // 12.0 s: curl A only
};

struct AnimalTable {
    // --- who the animal is to the rest of the game ---
    // The salon scene's class name (the "scene" trace event, --start) and its factory.
    const char* className;
    SceneFactory createScene;
    // The number the reward popup's "replay" knows the salon by.
    int sceneNumber;
    // The animal selection: the card (0 .. 3, left to right; its nodes "Animal" + (card + 1)
    // and "btn" + card, its character file "MainAnimal" + (card + 1) + ".csb"), the key stored
    // true when it is chosen, and the path of the pupil that follows the finger below the
    // card's character (null: the eyes stay still).
    int menuIndex;
    keys::Key selectKey;
    const char* menuEyeLensPath;

    // --- the salon's files ---
    const char* animalFile;
    const char* backgroundFile;
    const char* characterFile;

    // Paths inside the character node "Ch".
    const char* eyeLensPath;
    const char* hairBonePath;      // H
    const char* backHairBoneName;  // H2 = H / this; null when the animal has none
    std::vector<HairLayerPath> layers;

    const char* styleFolder;       // + style + "/1.png", + style + "/" + colour + ".png"
    const char* backColourFolder;  // + colour + ".png"; null when none
    const char* cutPicture;        // what the scissors leave
    std::optional<loom::Point> cutLayerAfterCut;

    bool showsBannerOnEnter;  // setSceneScale before the exit dialog is built
    const char* scissorShow;  // animation on the animal timeline
    StraightenerShow straightener;

    // The progressive tools 0, 1, 2, 3, 4, 7, 8 and 11, with this animal's fill steps and
    // end sounds.
    std::vector<ProgressiveTool> tools;

    const ProgressiveTool* progressiveTool(int index) const;
    const HairLayerPath* layer(HairRole role) const;
};

const AnimalTable& catTable();
const AnimalTable& giraffeTable();
const AnimalTable& lionTable();
const AnimalTable& tigerTable();

inline constexpr int kAnimalCount = 4;
// Every animal.
const std::array<const AnimalTable*, kAnimalCount>& animals();

}  // namespace salon
