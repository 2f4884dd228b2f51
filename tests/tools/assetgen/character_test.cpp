// The character files, loaded with the game's own scene-file loader: every bone and hair
// layer the salon and the menus look up is there, every picture they name exists, and the
// pupils have room to follow the finger inside the eye whites.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "pictures/rig.h"
#include "pictures/rig_render.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/timeline.h"
#include "scenes/scenes.h"
#include "test_support.h"

namespace assetgen {
namespace {
using testing::assetsDir;

struct Loaded {
    std::shared_ptr<loom::Node> root;
    std::set<std::string> missingPictures;
};

// Builds the two call-backs the loader reads files through. The picture call-back keeps a
// reference to the caller's set, so that set must outlive the returned object and whatever still
// loads through it.
loom::DataSources sourcesInto(std::set<std::string>& missing) {
    loom::DataSources s;
    s.resolve = [](const std::string& name) -> std::string {
        // The first folder that holds the name wins. The empty prefix comes first, so a name that
        // already carries its folder, such as "Armatures/MainAnimal1.csb", is found as it stands,
        // while a bare name is tried in each folder in turn.
        for (const char* dir : {"", "Armatures/", "misc/", "scenes/", "sounds/", "promotion/"}) {
            const auto p = assetsDir() / (std::string(dir) + name);
            if (std::filesystem::exists(p)) return p.string();
        }
        return "";
    };
    s.loadPicture = [&missing](const std::string& full) -> loom::ImageRef {
        // Noted here and reported by expectLoads, which knows the scene file's name. Being a set,
        // it holds a picture once however many nodes ask for it.
        if (!std::filesystem::exists(full)) {
            missing.insert(full);
            return nullptr;
        }
        // Only the file's existence is tested, so the PNG is not decoded: one pixel of four zero
        // bytes does for the image object. Its size is therefore no measure of the real picture.
        auto img = std::make_shared<loom::Image>();
        img->width = img->height = 1;
        img->pixels.assign(4, 0);
        img->path = full;
        return img;
    };
    return s;
}

// Every path of the salon's per-animal table (eye lens, hair bones and layers).
std::vector<std::string> salonPaths(Animal a) {
    // The names must match the nodes' letter for letter, odd spellings and capitals included
    // ("hiar", "soupBubble", "roughhair" beside "roughHair1"). Tidying one here alone makes its
    // lookup fail.
    switch (a) {
        case Animal::Cat: {
            const std::string h = "MainBone/BodyupperBone/faceBone/HairBone/";
            return {"MainBone/BodyupperBone/faceBone/lenBone/len",
                    h + "SoapBubble",
                    h + "waterdrop",
                    h + "roughHair1",
                    h + "roughHair2",
                    h + "roughHair3",
                    h + "CutHair",
                    h + "curlHair0",
                    h + "curlHair1",
                    h + "HairStyle1",
                    h + "HairStyleColour"};
        }
        case Animal::Giraffe: {
            // The second hair bone hangs inside the first, so h2 is built on h and has to follow
            // it: h2 + "CurlHair" is "MainBone/BodyBone/faceBone/hairBone1/hairBone2/CurlHair".
            const std::string h = "MainBone/BodyBone/faceBone/hairBone1/", h2 = h + "hairBone2/";
            return {"MainBone/BodyBone/faceBone/lenBone/len",
                    h + "soupBubble",
                    h + "waterDrop",
                    h + "roughHair0",
                    h + "roughHair1",
                    h2 + "roughHair",
                    h + "hairup",
                    h2 + "CurlHair",
                    h + "HairStyle1",
                    h + "HairStyleColour",
                    h2 + "hairBackColour"};
        }
        case Animal::Lion: {
            // The lion's front layers hang straight on the face bone and the others on a bone
            // inside it, so bubbles, drops and rough hair are each listed twice, once per bone.
            const std::string h = "MainBone/faceBone/", h2 = h + "HairBackBone/";
            return {h + "lenBone/len", h + "soapBubble",      h2 + "Bubble",
                    h + "waterDrop",   h2 + "waterDrop",      h + "roughhair",
                    h2 + "roughHair1", h + "UpperHair",       h2 + "CuralHair",
                    h + "HairStyle1",  h + "HairStyleColour", h2 + "backstrightHair"};
        }
        case Animal::Tiger: {
            const std::string h = "MainBone/BodyBone/faceBone/HairBone/";
            return {"MainBone/BodyBone/faceBone/lenBone/len",
                    h + "shampooBubble",
                    h + "waterDrop",
                    h + "roughhair1",
                    h + "roughhair2",
                    h + "roughhair3",
                    h + "hiar",
                    h + "curalHair",
                    h + "HairStyle1",
                    h + "HairStyleColour"};
        }
    }
    // A new animal needs its own case above: with this empty list expectLoads would check no path
    // for it.
    return {};
}

// Tree and timeline are loaded through the same sources, so a picture missing from either lands in
// one set. A failed ASSERT leaves this function only, and the calling loop goes on to the next
// file.
void expectLoads(const std::string& file, const std::vector<std::string>& paths,
                 const std::vector<std::string>& animations) {
    std::set<std::string> missing;
    const auto sources = sourcesInto(missing);
    auto root = loom::loadSceneTree(file, sources);
    ASSERT_TRUE(root);
    // The one check on the tree's content for files listed without paths.
    EXPECT_FALSE(root->children().empty()) << file << " did not load";
    for (const auto& p : paths) EXPECT_NE(root->findPath(p), nullptr) << file << " lacks " << p;
    auto tl = loom::loadTimeline(file, sources);
    for (const auto& a : animations)
        EXPECT_TRUE(tl->hasAnimation(a)) << file << " lacks animation " << a;
    // The message is evaluated only when the check fails, so begin() is not read from an empty
    // set. It names the first missing picture in sorted order, not all of them.
    EXPECT_TRUE(missing.empty()) << file << " names a missing picture: " << *missing.begin();
}

TEST(AssetgenCharacters, SalonCharacterFilesHaveEveryBoneLayerAndAnimation) {
    for (Animal a : kAnimals)
        expectLoads(characterFile(a), salonPaths(a),
                    {"Breathing", "MainAni", "hairAni", "hairEmpty"});
}

TEST(AssetgenCharacters, MenuAnimalsHaveTheEyePathsTheMenusFollow) {
    // Rows 0 and 3 list no eye path; their files must still load with both animations and all
    // their pictures.
    const struct {
        int n;
        std::vector<std::string> paths;
    } table[] = {{0, {}},
                 {1, {"MainBone/faceBone/lenBone/len"}},
                 {2, {"MainBone/BodyupperBone/faceBone/lenBone/len"}},
                 {3, {}},
                 {4, {"MainBone/BodyBone/faceBone/lenBone/len"}}};
    for (const auto& row : table)
        expectLoads("Armatures/MainAnimal" + std::to_string(row.n) + ".csb", row.paths,
                    {"Breathing", "MainAni"});
}

TEST(AssetgenCharacters, PupilsStayInsideTheEyesWhenTheyFollowTheFinger) {
    // The salon moves "len" up to 10 units from its rest; the pupils must stay on the whites,
    // which sit right where "len" rests.
    constexpr double kReach = 10;
    for (Animal a : kAnimals) {
        const Rig r = makeRig(a, RigUse::Salon);
        // At full reach the pupil's far edge lies its radius plus 10 from the centre, so a pupil
        // of radius 8 needs a white of at least 18. This holds only while both centres coincide,
        // which the last two checks make sure of.
        EXPECT_LE(r.pupilRadius + kReach, r.eyeWhiteRadius) << animalKey(a);
        const Part *eyes = nullptr, *len = nullptr;
        for (const auto& p : r.parts) {
            if (p.name == "eyes") eyes = &p;
            if (p.name == "len") len = &p;
        }
        // Both pointers are read below, so a rig without either part ends the whole test here, the
        // remaining animals included.
        ASSERT_TRUE(eyes && len) << animalKey(a);
        // Ties the measured part to the path the rig gives for the eye, so the check cannot pass
        // on some other "len".
        EXPECT_EQ(len->bone + "/" + len->name, r.eyePath);
        double ex, ey, lx, ly;
        boneOrigin(r, eyes->bone, ex, ey);
        boneOrigin(r, len->bone, lx, ly);
        // A part's offset counts from its own bone, and the two parts may hang on different bones,
        // so the sums are compared: bone 40 with offset -5 and bone 30 with offset 5 both give 35.
        EXPECT_DOUBLE_EQ(ex + eyes->x, lx + len->x) << animalKey(a);
        EXPECT_DOUBLE_EQ(ey + eyes->y, ly + len->y) << animalKey(a);
    }
}

}  // namespace
}  // namespace assetgen
