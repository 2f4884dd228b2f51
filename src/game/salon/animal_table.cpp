#include "salon/animal_table.h"

namespace salon {
namespace {

using R = HairRole;
using K = StageLimit::Kind;

// What differs per animal among the progressive tools.
struct ToolDifferences {
    float growthFillStep;
    const char* towelEndSound;
};

// The progressive stages, the same for every animal but for the two differences. Layers an
// animal lacks are listed anyway: the salon skips them.
std::vector<ProgressiveTool> progressiveTools(const ToolDifferences& d) {
    return {
        {0,
         HitTest::FingerInHead,
         {K::LayerAbove, R::Foam, 239},
         {{R::Foam, +1}, {R::BackFoam, +1}},
         0.004f,
         "sounds/drop.mp3",
         WorkingSound::Looping,
         {{R::Foam, 255}, {R::BackFoam, 255}},
         "sounds/shampooend.mp3"},
        {1,
         HitTest::ToolOverlapsHead,
         {K::LayerAtMost, R::Foam, 20},
         {{R::Foam, -1}, {R::Water, +1}, {R::BackFoam, -1}, {R::BackWater, +1}},
         0.004f,
         "sounds/shower.mp3",
         WorkingSound::Looping,
         {{R::Foam, 0}, {R::Water, 255}, {R::BackFoam, 0}, {R::BackWater, 255}},
         "sounds/showerend.mp3"},
        {2,
         HitTest::FingerInHead,
         {K::LayerAtMost, R::Water, 20},
         {{R::Water, -1}, {R::BackWater, -1}},
         0.004f,
         "sounds/towel.mp3",
         WorkingSound::EveryThirtieth,
         {{R::Water, 0}, {R::BackWater, 0}},
         d.towelEndSound},
        {3,
         HitTest::ToolOverlapsHead,
         {K::FillAtLeast, R::Foam, 1.0f},
         {},
         0.001f,
         "sounds/dryer.mp3",
         WorkingSound::LoopingWithHair,
         {},
         "sounds/dryerend.mp3"},
        {4,
         HitTest::FingerInHead,
         {K::LayerAtMost, R::RoughA, 20},
         {{R::RoughA, -1}, {R::RoughB, -1}, {R::RoughC, -1}},
         0.004f,
         "sounds/combing.mp3",
         WorkingSound::Looping,
         {{R::RoughA, 0}, {R::RoughB, 0}, {R::RoughC, 0}},
         "sounds/comb-layersend.mp3"},
        {7,
         HitTest::FingerInHead,
         {K::FillAtLeast, R::Foam, 1.0f},
         {},
         d.growthFillStep,
         "sounds/spray-sound.mp3",
         WorkingSound::Looping,
         {},
         "sounds/while-growend.mp3"},
        {8,
         HitTest::FingerInHead,
         {K::LayerAbove, R::CurlA, 239},
         {{R::CurlA, +1}, {R::CurlB, +1}},
         0.004f,
         "sounds/hair-roller.mp3",
         WorkingSound::Looping,
         {{R::CurlA, 255}, {R::CurlB, 255}},
         "sounds/select-hairs1.mp3"},
        {11,
         HitTest::ToolOverlapsHead,
         {K::LayerAbove, R::Colour, 239},
         {{R::Colour, +1}, {R::BackColour, +1}},
         0.004f,
         "sounds/spray-sound.mp3",
         WorkingSound::Looping,
         {{R::Style, 0}, {R::Colour, 255}, {R::BackColour, 255}},
         nullptr},
    };
}

constexpr const char* kTowelEnd = "sounds/towelend.mp3";

}  // namespace

const ProgressiveTool* AnimalTable::progressiveTool(int index) const {
    for (const ProgressiveTool& t : tools)
        if (t.index == index) return &t;
    return nullptr;
}

const HairLayerPath* AnimalTable::layer(HairRole role) const {
    for (const HairLayerPath& l : layers)
        if (l.role == role) return &l;
    return nullptr;
}

const AnimalTable& catTable() {
    using B = HairBone;
    static const AnimalTable table{
        "GamePlaySceneCatSpa",
        2,
        "SpaCat.csb",
        "SpaCatBack.csb",
        "SpaChCat.csb",
        "MainBone/BodyupperBone/faceBone/lenBone/len",
        "MainBone/BodyupperBone/faceBone/HairBone",
        nullptr,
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
        "HairStyle/cathair/",
        nullptr,
        "CatHair/2.png",
        loom::Point{32.56f, -86.75f},
        false,
        "ScissorWorking",
        StraightenerShow::Long,
        progressiveTools({0.001f, nullptr}),
    };
    return table;
}

const AnimalTable& giraffeTable() {
    using B = HairBone;
    static const AnimalTable table{
        "GamePlaySceneGiraffSpa",
        4,
        "Spagiraff.csb",
        "SpagiraffBack.csb",
        "SpaChGiraff.csb",
        "MainBone/BodyBone/faceBone/lenBone/len",
        "MainBone/BodyBone/faceBone/hairBone1",
        "hairBone2",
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
        "HairStyle/giraffhair/",
        "HairStyle/giraffBackHair/",
        "GiraffHair/1.png",
        std::nullopt,
        false,
        "ScissorWorking",
        StraightenerShow::Short,
        progressiveTools({0.002f, kTowelEnd}),
    };
    return table;
}

const AnimalTable& lionTable() {
    using B = HairBone;
    static const AnimalTable table{
        "GamePlaySceneLionSpa",
        3,
        "SpaLion.csb",
        "SpaLionBack.csb",
        "SpaChLion.csb",
        "MainBone/faceBone/lenBone/len",
        "MainBone/faceBone",
        "HairBackBone",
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
        "HairStyle/lionhair/",
        "HairStyle/lionBackHair/",
        "lionHair/1.png",
        std::nullopt,
        true,
        "ScissorWorking",
        StraightenerShow::Long,
        progressiveTools({0.001f, kTowelEnd}),
    };
    return table;
}

const AnimalTable& tigerTable() {
    using B = HairBone;
    static const AnimalTable table{
        "GamePlaySceneTigerSpa",
        1,
        "SpaTiger.csb",
        "SpaTigerBack.csb",
        "SpaChTiger.csb",
        "MainBone/BodyBone/faceBone/lenBone/len",
        "MainBone/BodyBone/faceBone/HairBone",
        nullptr,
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
        "HairStyle/tigerhair/",
        nullptr,
        "TigerHair/2.png",
        std::nullopt,
        false,
        "ScissorCutting",
        StraightenerShow::Long,
        progressiveTools({0.001f, kTowelEnd}),
    };
    return table;
}

}  // namespace salon
