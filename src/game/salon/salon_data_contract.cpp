/*
 * Gathers the names of the nodes, animations, pictures, particle files and sounds the salons ask
 * of their data files. It goes through the animal tables first, giving each animal's scene,
 * character and background files their entries, then adds the photo frame and what all salons
 * share. The name builders at the end also serve the salon scene, so a numbered name is spelled
 * alike where it is declared and where it is looked up.
 */
#include "salon/salon_data_contract.h"

#include <string>

#include "salon/animal_table.h"
#include "salon/salon_scene.h"

namespace {

using salon::AnimalTable;
using namespace salon_names;

std::string below(const std::string& parent, const std::string& child) {
    return parent + "/" + child;
}

void declareAnimal(const AnimalTable& t, DataContracts& out) {
    FileContract& file = out.file(t.animalFile);
    // This assignment replaces the list, so the numbered nodes, the pupil and the hair layers have
    // to be appended after it.
    file.nodes = {kMoreAppsButton,
                  kBackground,
                  kCharacter,
                  kBar,
                  below(kBar, kBarInner),
                  kHeadBox,
                  kStyleGrid,
                  kColourGrid,
                  kStars,
                  kTargetPicture,
                  below(kTargetPicture, kTargetPictureInner)};
    for (int i = 0; i < salon::kToolCount; ++i) file.nodes.push_back(numbered(kToolButton, i));
    for (int i : kToolsWithDrop) file.nodes.push_back(below(numbered(kToolButton, i), kToolDrop));
    for (const char* grid : {kStyleGrid, kColourGrid}) {
        for (int i = 0; i < salon::kGridItems; ++i)
            file.nodes.push_back(below(grid, numbered(kGridItem, i)));
        for (int k = 0; k < kGridPageButtons; ++k)
            file.nodes.push_back(below(grid, numbered(kGridPageButton, k)));
    }
    // The pupil and the hair layers, by the paths the salon walks inside its character.
    const std::string hair = below(kCharacter, t.hairBonePath);
    file.nodes.push_back(below(kCharacter, t.eyeLensPath));
    for (const salon::HairLayerPath& l : t.layers) {
        // A back layer sits one step deeper, at Ch/H/H2/layer instead of Ch/H/layer. The null test
        // matters because below() would otherwise build a string from a null pointer.
        const bool back = l.bone == salon::HairBone::Back && t.backHairBoneName;
        file.nodes.push_back(below(back ? below(hair, t.backHairBoneName) : hair, l.name));
    }

    file.animations = {kToolBarIn,    kSecondSetIn,    kThirdSetIn,       kFirstSetOut,
                       kSecondSetOut, kHandShowerShow, kStraightenerShow, kStyleGridIn,
                       kStyleGridOut, kColourGridOut,  t.scissorShow};
    for (int i = 0; i < salon::kToolCount; ++i) {
        file.animations.push_back(numbered(kToolHighlight, i));
        // Touching the style grid button, number 10, opens its grid instead of picking up a tool,
        // so it plays no held animation and btnEmpty10 is not asked for.
        if (i != kStyleGridTool) file.animations.push_back(numbered(kToolHeld, i));
    }

    // Every picture the salon can put on this file's nodes, for every style and colour.
    file.pictures.push_back(t.cutPicture);
    file.pictures.push_back(numberedPicture(kTargetLookFolder, 0));  // the "no look" card
    // Styles and colours count from 1, unlike the grid's item nodes, which count from 0; style 0
    // is the "no look" card added above.
    for (int s = 1; s <= salon::kGridItems; ++s) {
        file.pictures.push_back(numberedPicture(kTargetLookFolder, s));
        for (int c = 1; c <= salon::kGridItems; ++c)
            file.pictures.push_back(stylePicture(t.styleFolder, s, c));
    }
    for (int c = 1; c <= salon::kGridItems; ++c) {
        file.pictures.push_back(numberedPicture(kBottleFolder, c));
        // The folder is null for an animal without back colour, and a null pointer must not reach
        // the string_view parameter.
        if (t.backColourFolder) file.pictures.push_back(numberedPicture(t.backColourFolder, c));
    }

    out.file(t.characterFile).animations = {kBreathing, kHairMoving, kHairStill, kExpression};
    // The background's timeline is only attached and held: the file must load.
    out.file(t.backgroundFile);

    for (const salon::ProgressiveTool& tool : t.tools) {
        // Either sound may be null and is then left out; the colour bottle's end sounds are added
        // once for all animals in declareSalonData.
        if (tool.workingSound) out.sounds.push_back(tool.workingSound);
        if (tool.endSound) out.sounds.push_back(tool.endSound);
    }
}

}  // namespace

void declareSalonData(DataContracts& out) {
    for (const AnimalTable* t : salon::animals()) declareAnimal(*t, out);
    FileContract& frame = out.file(kFrameFile);
    frame.nodes = {kFramePicture, kFrameSave, kFrameCross};
    frame.animations = {kFrameIn, kFrameOut};
    out.pictures.insert(out.pictures.end(), {kCameraPicture, kDonePicture, kHomePicture});
    out.particles.insert(out.particles.end(), {kFinishBurst, kFingerTrail, kSpareBurst});
    // Appended, not assigned, because the loop over the animals has already put the tools' own
    // sounds in this list.
    out.sounds.insert(
        out.sounds.end(),
        {kTapSound, kStartSound, kStyleChosenSound, kColourChosenSound, kCompletionSound,
         kMatchSound, kNoMatchSound, kCameraSound, kPhotoSound, kSaveSound, kHandShowerSound,
         kHandShowerEndSound, kScissorSound, kScissorEndSound, kStraightenerSound,
         kStraightenerEnd1Sound, kStraightenerEnd2Sound});
    for (int i = 0; i < kColourEndSounds; ++i) out.sounds.push_back(colourEndSound(i));
}

namespace salon_names {

std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

std::string numberedPicture(std::string_view folder, int n) {
    return numbered(folder, n) + ".png";
}

// Style 3 in colour 5 gives styleFolder + "3/5.png": the inner call adds the style number, the
// outer one the colour and the extension.
std::string stylePicture(std::string_view styleFolder, int style, int colour) {
    return numberedPicture(numbered(styleFolder, style) + "/", colour);
}

std::string colourEndSound(int n) {
    return numbered(kColourEndSoundFolder, n) + ".mp3";
}

}  // namespace salon_names
