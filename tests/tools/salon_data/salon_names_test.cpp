// Every node and animation the salon looks up, in each animal file, in the character file it
// embeds as "Ch" and in the photo frame, checked with the data-file checker; and every
// track of the files' timelines finds its node where the salon attaches the timeline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_check.h"
#include "salon_fixture.h"

namespace salondata {
namespace {

using Names = std::vector<std::string>;

// Built from the same folder list, in the same order, as the fixture's own resolver, so the
// checker and the loader find the same files. The first entry is empty and stands for the assets
// root itself.
assetcheck::CheckOptions searchOptions() {
    assetcheck::CheckOptions o;
    for (const char* dir : kSearchFolders) o.searchFolders.push_back((assetsDir() / dir).string());
    return o;
}

// Paths start at the animal file's root, with a slash leading into a child. This list is the same
// for all four animals; what differs between them is in kCharacters.
Names animalNodes() {
    Names n = {"apppromotionbtn", "BackBg",     "Ch",        "bar", "bar/inner", "dummy",
               "Stylegrid",       "Colourgrid", "ApplyStar", "Pic", "Pic/inner"};
    // Tools and grid items share the range 0 to 11, so one pass with i = 11 adds btn11,
    // Stylegrid/item11 and Colourgrid/item11. A change in the number of one kind needs a loop of
    // its own.
    for (int i = 0; i < 12; ++i) {
        const std::string k = std::to_string(i);
        n.push_back("btn" + k);
        n.push_back("Stylegrid/item" + k);
        n.push_back("Colourgrid/item" + k);
    }
    // Only these six tools are required to have a "drop" child.
    for (int i : {0, 1, 3, 4, 7, 11}) n.push_back("btn" + std::to_string(i) + "/drop");
    for (const char* grid : {"Stylegrid", "Colourgrid"})
        for (int k : {0, 1}) n.push_back(std::string(grid) + "/girdbtn" + std::to_string(k));
    return n;
}

// The scissors' animation is passed in because its name varies: ScissorCutting for the tiger,
// ScissorWorking for the others.
Names animalAnimations(const std::string& scissorShow) {
    // There is no ColourGridCome here; the layout test looks at the colour grid after
    // StyleGridOut.
    Names a = {"ButtonCome",    "ButtonCome1",       "ButtonCome2",    "RemoveButton",
               "RemoveButton1", "HandShowerWorking", "StarnerWorking", "StyleGridCome",
               "StyleGridOut",  "ColourGridOut",     scissorShow,      "btnEmpty11"};
    for (int i = 0; i < 12; ++i) a.push_back("btnAni" + std::to_string(i));
    // Ends at btnEmpty9. Together with btnEmpty11 in the list above, that leaves 10 as the one
    // number not asked for.
    for (int i = 0; i < 10; ++i) a.push_back("btnEmpty" + std::to_string(i));
    return a;
}

// The pupil and the hair layers inside "Ch", by the paths the salon walks.
struct CharacterPaths {
    const char* file;
    // Relative to "Ch"; the test that uses them puts "Ch/" in front.
    Names paths;
};

// The spelling must match the data files letter for letter and differs between animals: the curls
// are curlHair0, CurlHair, CuralHair and curalHair. The same curl nodes appear in kAnimals as
// curlA, there with "Ch/" included, so renaming one means changing both tables.
const CharacterPaths kCharacters[] = {
    {"SpaCat.csb",
     {"MainBone/BodyupperBone/faceBone/lenBone/len",
      "MainBone/BodyupperBone/faceBone/HairBone/SoapBubble",
      "MainBone/BodyupperBone/faceBone/HairBone/waterdrop",
      "MainBone/BodyupperBone/faceBone/HairBone/roughHair1",
      "MainBone/BodyupperBone/faceBone/HairBone/roughHair2",
      "MainBone/BodyupperBone/faceBone/HairBone/roughHair3",
      "MainBone/BodyupperBone/faceBone/HairBone/CutHair",
      "MainBone/BodyupperBone/faceBone/HairBone/curlHair0",
      "MainBone/BodyupperBone/faceBone/HairBone/curlHair1",
      "MainBone/BodyupperBone/faceBone/HairBone/HairStyle1",
      "MainBone/BodyupperBone/faceBone/HairBone/HairStyleColour"}},
    {"Spagiraff.csb",
     {"MainBone/BodyBone/faceBone/lenBone/len", "MainBone/BodyBone/faceBone/hairBone1/soupBubble",
      "MainBone/BodyBone/faceBone/hairBone1/waterDrop",
      "MainBone/BodyBone/faceBone/hairBone1/roughHair0",
      "MainBone/BodyBone/faceBone/hairBone1/roughHair1",
      "MainBone/BodyBone/faceBone/hairBone1/hairBone2/roughHair",
      "MainBone/BodyBone/faceBone/hairBone1/hairup",
      "MainBone/BodyBone/faceBone/hairBone1/hairBone2/CurlHair",
      "MainBone/BodyBone/faceBone/hairBone1/HairStyle1",
      "MainBone/BodyBone/faceBone/hairBone1/HairStyleColour",
      "MainBone/BodyBone/faceBone/hairBone1/hairBone2/hairBackColour"}},
    {"SpaLion.csb",
     {"MainBone/faceBone/lenBone/len", "MainBone/faceBone/soapBubble",
      "MainBone/faceBone/HairBackBone/Bubble", "MainBone/faceBone/waterDrop",
      "MainBone/faceBone/HairBackBone/waterDrop", "MainBone/faceBone/roughhair",
      "MainBone/faceBone/HairBackBone/roughHair1", "MainBone/faceBone/UpperHair",
      "MainBone/faceBone/HairBackBone/CuralHair", "MainBone/faceBone/HairStyle1",
      "MainBone/faceBone/HairStyleColour", "MainBone/faceBone/HairBackBone/backstrightHair"}},
    {"SpaTiger.csb",
     {"MainBone/BodyBone/faceBone/lenBone/len", "MainBone/BodyBone/faceBone/HairBone/shampooBubble",
      "MainBone/BodyBone/faceBone/HairBone/waterDrop",
      "MainBone/BodyBone/faceBone/HairBone/roughhair1",
      "MainBone/BodyBone/faceBone/HairBone/roughhair2",
      "MainBone/BodyBone/faceBone/HairBone/roughhair3", "MainBone/BodyBone/faceBone/HairBone/hiar",
      "MainBone/BodyBone/faceBone/HairBone/curalHair",
      "MainBone/BodyBone/faceBone/HairBone/HairStyle1",
      "MainBone/BodyBone/faceBone/HairBone/HairStyleColour"}},
};

TEST(SalonFileNames, EachAnimalFileHasWhatTheSalonLooksUp) {
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.file);
        const auto r =
            assetcheck::checkScene((assetsDir() / "Armatures" / a.file).string(), animalNodes(),
                                   animalAnimations(a.scissorShow), searchOptions());
        // Checked before the lists, which say something about the file only once it has loaded. A
        // failure here ends the test, so the animals after it are not looked at.
        ASSERT_TRUE(r.loaded) << r.error;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the missing names.
        EXPECT_EQ(r.missingNodes, Names{});
        EXPECT_EQ(r.missingAnimations, Names{});
    }
}

TEST(SalonFileNames, EmbeddedCharacterHasTheBonesAndHairLayers) {
    for (const CharacterPaths& c : kCharacters) {
        SCOPED_TRACE(c.file);
        Names inCh;
        for (const auto& p : c.paths) inCh.push_back("Ch/" + p);
        // The empty braces ask for no animations: only the nodes matter here, as the animal file's
        // animations have their own test.
        EXPECT_EQ(assetcheck::checkSceneFile((assetsDir() / "Armatures" / c.file).string(), inCh,
                                             {}, searchOptions()),
                  Names{});
    }
}

TEST(SalonFileNames, PhotoFrameHasItsButtonsAndAnimations) {
    EXPECT_EQ(assetcheck::checkSceneFile((assetsDir() / "scenes/snapShot.csb").string(),
                                         {"frame", "frame/pic", "frame/save", "frame/cross"},
                                         {"snap", "snapOut"}, searchOptions()),
              Names{});
}

// A track whose node is missing would silently do nothing: a button that never arrives.
TEST(SalonFileNames, EveryTrackFindsItsNodeAndEveryPictureExists) {
    // "below" is the path of the node that the timeline's track paths start from; empty means the
    // root of the tree.
    struct Attached {
        std::string treeFile, timelineFile, below;
    };
    std::vector<Attached> cases = {{"snapShot.csb", "snapShot.csb", ""}};
    const char* backs[] = {"SpaCatBack.csb", "SpagiraffBack.csb", "SpaLionBack.csb",
                           "SpaTigerBack.csb"};
    // Animals and back files are paired by index, so backs must keep the order of kAnimals. Each
    // animal gives two cases, its own timeline on its root and the back's on BackBg, which makes
    // nine with the photo frame.
    for (int i = 0; i < 4; ++i) {
        cases.push_back({kAnimals[i].file, kAnimals[i].file, ""});
        cases.push_back({kAnimals[i].file, backs[i], "BackBg"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timelineFile + " on " + c.treeFile + ":" + c.below);
        // Two separate loads: nodes are looked up in the first, and only the track and animation
        // data of the second is used. For a back file this tests its tracks against the BackBg
        // inside the animal file, not against the back's own tree.
        Loaded tree(c.treeFile);
        Loaded timeline(c.timelineFile);
        loom::Node* target = c.below.empty() ? tree.root.get() : tree[c.below];
        ASSERT_NE(target, nullptr);
        // Without any tracks the loop below would pass having checked nothing.
        EXPECT_FALSE(timeline.timeline->data().tracks.empty());
        EXPECT_FALSE(timeline.timeline->data().animations.empty());
        for (const auto& t : timeline.timeline->data().tracks)
            EXPECT_NE(target->findPath(t.nodePath), nullptr) << t.nodePath;
        // The set is filled by the loadPicture callback whenever a picture fails to load. Only the
        // tree's set is read, so pictures missing from the second load are not reported here.
        EXPECT_EQ(*tree.sources.missingPictures, std::set<std::string>{});
    }
}

}  // namespace
}  // namespace salondata
