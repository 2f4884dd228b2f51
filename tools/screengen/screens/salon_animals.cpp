// The four salons' animal and background files. Everything but these few numbers is the
// same for all four (salon_file.cpp).
//
// The files sit in Armatures/ beside the character files they embed; the game finds all of
// them by their bare names through its search path.

#include "salon_file.h"
#include "screen_registry.h"

namespace screengen::salon {
namespace {

// The cat, the lion and the tiger share one rig shape: the head's centre stands 305 units
// above the feet, the hair reaches 535. The giraffe's head sits on a long neck, up to 670.
constexpr Box kFelineHead{-150, 170, 150, 470};
constexpr Box kGiraffeHead{-130, 340, 130, 640};
constexpr Box kGiraffeMane{-85, 175, 5, 415};  // its curls lie on the back of the neck

const AnimalLook kCat{"SpaCat",         "SpaCatBack.csb",
                      "SpaChCat.csb",   "HairStyle/stylegrid/cat/",
                      {480, 60},        0.95,
                      {320, 70},        0.85,
                      kFelineHead,      kFelineHead,
                      "ScissorWorking", StraightenerShow::TwoPasses};

const AnimalLook kGiraffe{"Spagiraff",       "SpagiraffBack.csb",
                          "SpaChGiraff.csb", "HairStyle/stylegrid/giraffe/",
                          {480, 40},         0.8,
                          {320, 50},         0.72,
                          kGiraffeHead,      kGiraffeMane,
                          "ScissorWorking",  StraightenerShow::OnePass};

const AnimalLook kLion{"SpaLion",        "SpaLionBack.csb",
                       "SpaChLion.csb",  "HairStyle/stylegrid/lion/",
                       {480, 60},        0.95,
                       {320, 70},        0.85,
                       kFelineHead,      kFelineHead,
                       "ScissorWorking", StraightenerShow::TwoPasses};

const AnimalLook kTiger{"SpaTiger",       "SpaTigerBack.csb",
                        "SpaChTiger.csb", "HairStyle/stylegrid/tiger/",
                        {480, 60},        0.95,
                        {320, 70},        0.85,
                        kFelineHead,      kFelineHead,
                        "ScissorCutting", StraightenerShow::TwoPasses};

}  // namespace
}  // namespace screengen::salon

using screengen::salon::buildAnimalFile;
using screengen::salon::buildBackgroundFile;

SCREEN_FILE("Armatures/SpaCat.csb",
            [](scenekit::SceneBuilder& b) { buildAnimalFile(b, screengen::salon::kCat); });
SCREEN_FILE("Armatures/Spagiraff.csb",
            [](scenekit::SceneBuilder& b) { buildAnimalFile(b, screengen::salon::kGiraffe); });
SCREEN_FILE("Armatures/SpaLion.csb",
            [](scenekit::SceneBuilder& b) { buildAnimalFile(b, screengen::salon::kLion); });
SCREEN_FILE("Armatures/SpaTiger.csb",
            [](scenekit::SceneBuilder& b) { buildAnimalFile(b, screengen::salon::kTiger); });

SCREEN_FILE("Armatures/SpaCatBack.csb", [](scenekit::SceneBuilder& b) {
    buildBackgroundFile(b, "SpaCatBack", "misc/salonRoomCat.png");
});
SCREEN_FILE("Armatures/SpagiraffBack.csb", [](scenekit::SceneBuilder& b) {
    buildBackgroundFile(b, "SpagiraffBack", "misc/salonRoomGiraff.png");
});
SCREEN_FILE("Armatures/SpaLionBack.csb", [](scenekit::SceneBuilder& b) {
    buildBackgroundFile(b, "SpaLionBack", "misc/salonRoomLion.png");
});
SCREEN_FILE("Armatures/SpaTigerBack.csb", [](scenekit::SceneBuilder& b) {
    buildBackgroundFile(b, "SpaTigerBack", "misc/salonRoomTiger.png");
});
