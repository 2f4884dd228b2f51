/*
 * Describes the four salon animals as constant data: scene factory, file names, node paths, hair
 * layers and tools. Each table is a static inside its own function, built on the first call and
 * handed out by reference from then on. All four take their tool list from one builder, which
 * varies only the growth speed and the towel's end sound. Tools refer to hair by role, and each
 * table maps the roles it has to its own layer names, so the same tool data serves animals with
 * different hair. Lookups by role or tool index return null when there is no entry.
 */
#include "salon/animal_table.h"

#include "salon/salon_scenes.h"

namespace salon {
namespace {

using B = HairBone;
using K = StageLimit::Kind;
using R = HairRole;

// What differs per animal among the progressive tools.
struct ToolDifferences {
    // The fill the growth spray adds per step, against its limit of 1.0. Starting from zero, 0.001
    // takes about 1000 steps, and the giraffe's 0.002 about 500.
    float growthFillStep;
    // Null stands for no end sound. The cat's towel gets null here, as the colour bottle does for
    // every animal.
    const char* towelEndSound;
};

// The progressive stages, the same for every animal but for the two differences. Layers an
// animal lacks are listed anyway: the salon skips them.
std::vector<ProgressiveTool> progressiveTools(const ToolDifferences& d) {
    // Each limit looks at a single layer or at the fill, and the end values then settle all the
    // layers the stage touched. Shampoo counts Foam up by 1: from 0 it passes 239 after 240 steps,
    // and the end value makes it 255. The shower takes Foam down again and leaves Water at 255,
    // which is where the towel starts; that one ends at 20 or less, after 235 steps of -1.
    // Changing one stage's end values therefore moves the next one's start. Dryer and growth spray
    // step no layer, so their fill alone ends them.
    return {
        {
            .index = 0,  // shampoo
            .test = HitTest::FingerInHead,
            .limit = {.kind = K::LayerAbove, .role = R::Foam, .limit = 239},
            .steps = {{R::Foam, +1}, {R::BackFoam, +1}},
            .fillStep = 0.004f,
            .workingSound = "sounds/drop.mp3",
            .soundKind = WorkingSound::Looping,
            .endValues = {{R::Foam, 255}, {R::BackFoam, 255}},
            .endSound = "sounds/shampooend.mp3",
        },
        {
            .index = 1,  // shower
            .test = HitTest::ToolOverlapsHead,
            .limit = {.kind = K::LayerAtMost, .role = R::Foam, .limit = 20},
            .steps = {{R::Foam, -1}, {R::Water, +1}, {R::BackFoam, -1}, {R::BackWater, +1}},
            .fillStep = 0.004f,
            .workingSound = "sounds/shower.mp3",
            .soundKind = WorkingSound::Looping,
            .endValues = {{R::Foam, 0}, {R::Water, 255}, {R::BackFoam, 0}, {R::BackWater, 255}},
            .endSound = "sounds/showerend.mp3",
        },
        {
            .index = 2,  // towel
            .test = HitTest::FingerInHead,
            .limit = {.kind = K::LayerAtMost, .role = R::Water, .limit = 20},
            .steps = {{R::Water, -1}, {R::BackWater, -1}},
            .fillStep = 0.004f,
            .workingSound = "sounds/towel.mp3",
            .soundKind = WorkingSound::EveryThirtieth,
            .endValues = {{R::Water, 0}, {R::BackWater, 0}},
            .endSound = d.towelEndSound,
        },
        {
            .index = 3,  // dryer
            .test = HitTest::ToolOverlapsHead,
            .limit = {.kind = K::FillAtLeast, .role = R::Foam, .limit = 1.0f},
            .steps = {},
            .fillStep = 0.001f,
            .workingSound = "sounds/dryer.mp3",
            .soundKind = WorkingSound::LoopingWithHair,
            .endValues = {},
            .endSound = "sounds/dryerend.mp3",
        },
        {
            .index = 4,  // comb
            .test = HitTest::FingerInHead,
            .limit = {.kind = K::LayerAtMost, .role = R::RoughA, .limit = 20},
            .steps = {{R::RoughA, -1}, {R::RoughB, -1}, {R::RoughC, -1}},
            .fillStep = 0.004f,
            .workingSound = "sounds/combing.mp3",
            .soundKind = WorkingSound::Looping,
            .endValues = {{R::RoughA, 0}, {R::RoughB, 0}, {R::RoughC, 0}},
            .endSound = "sounds/comb-layersend.mp3",
        },
        {
            .index = 7,  // growth spray
            .test = HitTest::FingerInHead,
            .limit = {.kind = K::FillAtLeast, .role = R::Foam, .limit = 1.0f},
            .steps = {},
            .fillStep = d.growthFillStep,
            .workingSound = "sounds/spray-sound.mp3",
            .soundKind = WorkingSound::Looping,
            .endValues = {},
            .endSound = "sounds/while-growend.mp3",
        },
        {
            .index = 8,  // rollers
            .test = HitTest::FingerInHead,
            .limit = {.kind = K::LayerAbove, .role = R::CurlA, .limit = 239},
            .steps = {{R::CurlA, +1}, {R::CurlB, +1}},
            .fillStep = 0.004f,
            .workingSound = "sounds/hair-roller.mp3",
            .soundKind = WorkingSound::Looping,
            .endValues = {{R::CurlA, 255}, {R::CurlB, 255}},
            .endSound = "sounds/select-hairs1.mp3",
        },
        {
            .index = 11,  // colour bottle
            .test = HitTest::ToolOverlapsHead,
            .limit = {.kind = K::LayerAbove, .role = R::Colour, .limit = 239},
            .steps = {{R::Colour, +1}, {R::BackColour, +1}},
            .fillStep = 0.004f,
            .workingSound = "sounds/spray-sound.mp3",
            .soundKind = WorkingSound::Looping,
            .endValues = {{R::Style, 0}, {R::Colour, 255}, {R::BackColour, 255}},
            .endSound = nullptr,
        },
    };
}

constexpr const char* kTowelEnd = "sounds/towelend.mp3";

}  // namespace

// The index is a tool's number, not its position in the list: number 7 is the sixth entry. The
// list has no entries for 5, 6, 9 and 10, so these give null, and callers must check for it.
const ProgressiveTool* AnimalTable::progressiveTool(int index) const {
    for (const ProgressiveTool& t : tools)
        if (t.index == index) return &t;
    return nullptr;
}

// The first match wins, so a role should appear once per table. Null is a normal answer: shampoo
// steps BackFoam for every animal, yet only the lion has that layer. The pointer leads into the
// table itself and is not the caller's to free.
const HairLayerPath* AnimalTable::layer(HairRole role) const {
    for (const HairLayerPath& l : layers)
        if (l.role == role) return &l;
    return nullptr;
}

// The cat has no back hair bone, so all its layers sit on the front one, and it has neither a
// BackColour layer nor a back colour folder. These belong together: a layer on the back bone would
// need the bone's name as well. It is the only animal with a CurlB layer, and the only one with a
// position for the cut layer after cutting.
const AnimalTable& catTable() {
    static const AnimalTable table{
        .className = "GamePlaySceneCatSpa",
        .createScene = &GamePlaySceneCatSpa::createScene,
        .sceneNumber = 2,
        .menuIndex = 1,
        .selectKey = keys::catSelect,
        .menuEyeLensPath = "MainBone/BodyupperBone/faceBone/lenBone/len",
        .animalFile = "SpaCat.csb",
        .backgroundFile = "SpaCatBack.csb",
        .characterFile = "SpaChCat.csb",
        .eyeLensPath = "MainBone/BodyupperBone/faceBone/lenBone/len",
        .hairBonePath = "MainBone/BodyupperBone/faceBone/HairBone",
        .backHairBoneName = nullptr,
        .layers =
            {
                {R::Foam, B::Front, "SoapBubble"},
                {R::Water, B::Front, "waterdrop"},
                {R::RoughA, B::Front, "roughHair1"},
                {R::RoughB, B::Front, "roughHair2"},
                {R::RoughC, B::Front, "roughHair3"},
                {R::Cut, B::Front, "CutHair"},
                {R::CurlA, B::Front, "curlHair0"},
                {R::CurlB, B::Front, "curlHair1"},
                {R::Style, B::Front, "HairStyle1"},
                {R::Colour, B::Front, "HairStyleColour"},
            },
        .styleFolder = "HairStyle/cathair/",
        .backColourFolder = nullptr,
        .cutPicture = "CatHair/2.png",
        .cutLayerAfterCut = loom::Point{32.56f, -86.75f},
        .showsBannerOnEnter = false,
        .scissorShow = "ScissorWorking",
        .straightener = StraightenerShow::Long,
        .tools = progressiveTools({.growthFillStep = 0.001f, .towelEndSound = nullptr}),
    };
    return table;
}

// Three layers hang on the back bone here: RoughC, CurlA and BackColour. There is no BackFoam or
// BackWater, so the shampoo, shower and towel change only the front layers. This is the only table
// without a menu eye lens path, which users of that field must allow for.
const AnimalTable& giraffeTable() {
    static const AnimalTable table{
        .className = "GamePlaySceneGiraffSpa",
        .createScene = &GamePlaySceneGiraffSpa::createScene,
        .sceneNumber = 4,
        .menuIndex = 2,
        .selectKey = keys::giraffSelect,
        .menuEyeLensPath = nullptr,
        .animalFile = "Spagiraff.csb",
        .backgroundFile = "SpagiraffBack.csb",
        .characterFile = "SpaChGiraff.csb",
        .eyeLensPath = "MainBone/BodyBone/faceBone/lenBone/len",
        .hairBonePath = "MainBone/BodyBone/faceBone/hairBone1",
        .backHairBoneName = "hairBone2",
        .layers =
            {
                {R::Foam, B::Front, "soupBubble"},
                {R::Water, B::Front, "waterDrop"},
                {R::RoughA, B::Front, "roughHair0"},
                {R::RoughB, B::Front, "roughHair1"},
                {R::RoughC, B::Back, "roughHair"},
                {R::Cut, B::Front, "hairup"},
                {R::CurlA, B::Back, "CurlHair"},
                {R::Style, B::Front, "HairStyle1"},
                {R::Colour, B::Front, "HairStyleColour"},
                {R::BackColour, B::Back, "hairBackColour"},
            },
        .styleFolder = "HairStyle/giraffhair/",
        .backColourFolder = "HairStyle/giraffBackHair/",
        .cutPicture = "GiraffHair/1.png",
        .cutLayerAfterCut = std::nullopt,
        .showsBannerOnEnter = false,
        .scissorShow = "ScissorWorking",
        .straightener = StraightenerShow::Short,
        .tools = progressiveTools({.growthFillStep = 0.002f, .towelEndSound = kTowelEnd}),
    };
    return table;
}

// The lion is the only animal with foam and water on both bones. Its two water layers share the
// name "waterDrop" and are told apart only by the bone, so a lookup needs both. It has no RoughC,
// and the comb's step for that role finds no layer.
const AnimalTable& lionTable() {
    static const AnimalTable table{
        .className = "GamePlaySceneLionSpa",
        .createScene = &GamePlaySceneLionSpa::createScene,
        .sceneNumber = 3,
        .menuIndex = 0,
        .selectKey = keys::lionSelect,
        .menuEyeLensPath = "MainBone/faceBone/lenBone/len",
        .animalFile = "SpaLion.csb",
        .backgroundFile = "SpaLionBack.csb",
        .characterFile = "SpaChLion.csb",
        .eyeLensPath = "MainBone/faceBone/lenBone/len",
        .hairBonePath = "MainBone/faceBone",
        .backHairBoneName = "HairBackBone",
        .layers =
            {
                {R::Foam, B::Front, "soapBubble"},
                {R::BackFoam, B::Back, "Bubble"},
                {R::Water, B::Front, "waterDrop"},
                {R::BackWater, B::Back, "waterDrop"},
                {R::RoughA, B::Front, "roughhair"},
                {R::RoughB, B::Back, "roughHair1"},
                {R::Cut, B::Front, "UpperHair"},
                {R::CurlA, B::Back, "CuralHair"},
                {R::Style, B::Front, "HairStyle1"},
                {R::Colour, B::Front, "HairStyleColour"},
                {R::BackColour, B::Back, "backstrightHair"},
            },
        .styleFolder = "HairStyle/lionhair/",
        .backColourFolder = "HairStyle/lionBackHair/",
        .cutPicture = "lionHair/1.png",
        .cutLayerAfterCut = std::nullopt,
        .showsBannerOnEnter = true,
        .scissorShow = "ScissorWorking",
        .straightener = StraightenerShow::Long,
        .tools = progressiveTools({.growthFillStep = 0.001f, .towelEndSound = kTowelEnd}),
    };
    return table;
}

// Like the cat, the tiger has front layers only. Its scissor animation has a name of its own,
// "ScissorCutting", where the other three use "ScissorWorking". As in the other tables, the roles
// that the layer limits read (Foam, Water, RoughA, CurlA and Colour) are all present; a stage
// whose limit layer was missing would have nothing to measure its end by.
const AnimalTable& tigerTable() {
    static const AnimalTable table{
        .className = "GamePlaySceneTigerSpa",
        .createScene = &GamePlaySceneTigerSpa::createScene,
        .sceneNumber = 1,
        .menuIndex = 3,
        .selectKey = keys::tigerSelect,
        .menuEyeLensPath = "MainBone/BodyBone/faceBone/lenBone/len",
        .animalFile = "SpaTiger.csb",
        .backgroundFile = "SpaTigerBack.csb",
        .characterFile = "SpaChTiger.csb",
        .eyeLensPath = "MainBone/BodyBone/faceBone/lenBone/len",
        .hairBonePath = "MainBone/BodyBone/faceBone/HairBone",
        .backHairBoneName = nullptr,
        .layers =
            {
                {R::Foam, B::Front, "shampooBubble"},
                {R::Water, B::Front, "waterDrop"},
                {R::RoughA, B::Front, "roughhair1"},
                {R::RoughB, B::Front, "roughhair2"},
                {R::RoughC, B::Front, "roughhair3"},
                {R::Cut, B::Front, "hiar"},
                {R::CurlA, B::Front, "curalHair"},
                {R::Style, B::Front, "HairStyle1"},
                {R::Colour, B::Front, "HairStyleColour"},
            },
        .styleFolder = "HairStyle/tigerhair/",
        .backColourFolder = nullptr,
        .cutPicture = "TigerHair/2.png",
        .cutLayerAfterCut = std::nullopt,
        .showsBannerOnEnter = false,
        .scissorShow = "ScissorCutting",
        .straightener = StraightenerShow::Long,
        .tools = progressiveTools({.growthFillStep = 0.001f, .towelEndSound = kTowelEnd}),
    };
    return table;
}

// The position in this array equals each table's menuIndex: lion 0, cat 1, giraffe 2, tiger 3. A
// change of order must be made in both places. It is not the scene number, by which the tiger is 1
// and the lion 3. The first call builds all four tables.
const std::array<const AnimalTable*, kAnimalCount>& animals() {
    // The count must match the list: a larger kAnimalCount would still compile and leave null
    // pointers at the end.
    static const std::array<const AnimalTable*, kAnimalCount> all = {
        &lionTable(),
        &catTable(),
        &giraffeTable(),
        &tigerTable(),
    };
    return all;
}

}  // namespace salon
