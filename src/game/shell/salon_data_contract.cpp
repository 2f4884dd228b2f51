/*
 * Turns the salon's animal tables and the fixed name lists below into data contracts. For each
 * animal, declareAnimal expands numbered names and table paths into the nodes, animations and
 * pictures of the animal's file, then declares its character and background files and adds its
 * tool sounds to the shared list. declareSalonData runs that for four animals and then adds once
 * what they have in common. Repeats are left in; allDataContracts drops them afterwards.
 */
#include "shell/salon_data_contract.h"

#include <string>

#include "salon/animal_table.h"
#include "salon/salon_scene.h"

namespace {

using salon::AnimalTable;

// Names the salon code spells out where it uses them.
constexpr const char* kCharacterNode = "Ch";
constexpr const char* kAnimalFileNodes[] = {"apppromotionbtn", "BackBg", "Ch",        "bar",
                                            "bar/inner",       "dummy",  "Stylegrid", "Colourgrid",
                                            "ApplyStar",       "Pic",    "Pic/inner"};
constexpr const char* kGrids[] = {"Stylegrid", "Colourgrid"};
constexpr int kGridPageButtons = 2;  // "girdbtn0", "girdbtn1"
// Tool numbers whose button has a "drop" child: 3 gives "btn3/drop". A number added here must be
// below salon::kToolCount, or its parent button would not be declared.
constexpr int kToolsWithDrop[] = {0, 1, 3, 4, 7, 11};
constexpr int kStyleGridTool = 10;  // opens its grid; never held, so has no "btnEmpty"
constexpr const char* kAnimalFileAnimations[] = {
    "ButtonCome",        "ButtonCome1",    "ButtonCome2",   "RemoveButton", "RemoveButton1",
    "HandShowerWorking", "StarnerWorking", "StyleGridCome", "StyleGridOut", "ColourGridOut"};
constexpr const char* kCharacterAnimations[] = {"Breathing", "hairAni", "hairEmpty", "MainAni"};

constexpr const char* kFrameFile = "snapShot.csb";
constexpr const char* kFrameNodes[] = {"frame/pic", "frame/save", "frame/cross"};
constexpr const char* kFrameAnimations[] = {"snap", "snapOut"};

constexpr const char* kButtonPictures[] = {"camera.png", "done.png", "home.png"};
constexpr const char* kTargetLookFolder = "HairStyleSelection/";
constexpr const char* kBottleFolder = "HairStyle/bottle/";
constexpr const char* kParticles[] = {"particles/DressUpEnd.plist", "particles/moveParticle.plist",
                                      "particles/dressExp.plist"};
constexpr const char* kSounds[] = {"sounds/selection.mp3",
                                   "sounds/startSP.mp3",
                                   "sounds/select-hair-design.mp3",
                                   "sounds/colour-done.mp3",
                                   "sounds/completion-sound-1.mp3",
                                   "sounds/congratulation.mp3",
                                   "sounds/try-again.mp3",
                                   "sounds/camera.mp3",
                                   "sounds/completion.mp3",
                                   "sounds/save.mp3",
                                   "sounds/hand-shower.mp3",
                                   "sounds/hand-showerend.mp3",
                                   "sounds/scissor.mp3",
                                   "sounds/cuttingend.mp3",
                                   "sounds/staitner.mp3",
                                   "sounds/staitner-layersend1.mp3",
                                   "sounds/staitner-layersend2.mp3"};
constexpr const char* kColourEndSoundFolder = "sounds/HairColourExp/";
constexpr int kColourEndSounds = 6;  // 0.mp3 .. 5.mp3

std::string numbered(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// No separator is added, so the folder must end in a slash: "HairStyle/bottle/" and 2 give
// "HairStyle/bottle/2.png".
std::string png(const std::string& folder, int n) {
    return folder + std::to_string(n) + ".png";
}

void declareAnimal(const AnimalTable& t, DataContracts& out) {
    FileContract& file = out.file(t.animalFile);
    // assign replaces whatever the list held, so it has to come before the push_back calls that
    // extend it.
    file.nodes.assign(std::begin(kAnimalFileNodes), std::end(kAnimalFileNodes));
    for (int i = 0; i < salon::kToolCount; ++i) file.nodes.push_back(numbered("btn", i));
    for (int i : kToolsWithDrop) file.nodes.push_back(numbered("btn", i) + "/drop");
    for (const char* grid : kGrids) {
        const std::string g = std::string(grid) + "/";
        for (int i = 0; i < salon::kGridItems; ++i)
            file.nodes.push_back(numbered((g + "item").c_str(), i));
        for (int k = 0; k < kGridPageButtons; ++k)
            file.nodes.push_back(numbered((g + "girdbtn").c_str(), k));
    }
    // The pupil and the hair layers, by the paths the salon walks inside its character.
    const std::string ch = std::string(kCharacterNode) + "/";
    // For a back layer the full path is "Ch/", the hair bone path, the back bone's name and the
    // layer's name. Other layers, and back layers of a table whose backHairBoneName is null, leave
    // out the back bone and sit directly under the hair bone path.
    const std::string hair = ch + t.hairBonePath + "/";
    file.nodes.push_back(ch + t.eyeLensPath);
    for (const salon::HairLayerPath& l : t.layers) {
        const bool back = l.bone == salon::HairBone::Back && t.backHairBoneName;
        file.nodes.push_back(hair + (back ? std::string(t.backHairBoneName) + "/" : "") + l.name);
    }

    file.animations.assign(std::begin(kAnimalFileAnimations), std::end(kAnimalFileAnimations));
    file.animations.push_back(t.scissorShow);
    // Tool 10 gets "btnAni10" but no "btnEmpty10"; the other tools get both.
    for (int i = 0; i < salon::kToolCount; ++i) {
        file.animations.push_back(numbered("btnAni", i));
        if (i != kStyleGridTool) file.animations.push_back(numbered("btnEmpty", i));
    }

    // Every picture the salon can put on this file's nodes, for every style and colour.
    file.pictures.push_back(t.cutPicture);
    // Picture numbers start at 1, while the grid's node numbers start at 0, so both loops run up
    // to and including kGridItems. Style 2 in colour 3 is "2/3.png" after the table's styleFolder.
    for (int s = 1; s <= salon::kGridItems; ++s) {
        file.pictures.push_back(png(kTargetLookFolder, s));
        const std::string styleFolder = t.styleFolder + std::to_string(s) + "/";
        // The colour loop adds this same path again when c is 1; the repeat goes when the lists
        // are gathered.
        file.pictures.push_back(styleFolder + "1.png");
        for (int c = 1; c <= salon::kGridItems; ++c) file.pictures.push_back(png(styleFolder, c));
    }
    for (int c = 1; c <= salon::kGridItems; ++c) {
        file.pictures.push_back(png(kBottleFolder, c));
        // A null backColourFolder means the table has no separate back hair pictures, so none are
        // declared.
        if (t.backColourFolder) file.pictures.push_back(png(t.backColourFolder, c));
    }

    // The work on the animal's file is complete before out.file is called again, so nothing here
    // relies on the earlier reference staying valid.
    FileContract& character = out.file(t.characterFile);
    character.animations.assign(std::begin(kCharacterAnimations), std::end(kCharacterAnimations));
    // The background's timeline is attached and held; the file must load.
    out.file(t.backgroundFile);

    // A tool may lack either sound; a null one is skipped. The sounds go to the shared list, not
    // to the animal's file.
    for (const salon::ProgressiveTool& tool : t.tools) {
        if (tool.workingSound) out.sounds.push_back(tool.workingSound);
        if (tool.endSound) out.sounds.push_back(tool.endSound);
    }
}

}  // namespace

void declareSalonData(DataContracts& out) {
    // The four tables are named one by one here, whereas sceneMap walks salon::animals(), so a new
    // animal must be added here too for its data to be declared.
    for (const AnimalTable* t :
         {&salon::catTable(), &salon::giraffeTable(), &salon::lionTable(), &salon::tigerTable()})
        declareAnimal(*t, out);
    FileContract& frame = out.file(kFrameFile);
    frame.nodes.assign(std::begin(kFrameNodes), std::end(kFrameNodes));
    frame.animations.assign(std::begin(kFrameAnimations), std::end(kFrameAnimations));
    // The shared lists may already hold other screens' names, so these are appended; assign would
    // wipe them.
    out.pictures.insert(out.pictures.end(), std::begin(kButtonPictures), std::end(kButtonPictures));
    out.particles.insert(out.particles.end(), std::begin(kParticles), std::end(kParticles));
    out.sounds.insert(out.sounds.end(), std::begin(kSounds), std::end(kSounds));
    for (int i = 0; i < kColourEndSounds; ++i)
        out.sounds.push_back(kColourEndSoundFolder + std::to_string(i) + ".mp3");
}
