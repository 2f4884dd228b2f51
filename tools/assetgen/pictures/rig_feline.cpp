// The cat's, the lion's and the tiger's bone trees: one sitting feline body plan, the hair
// layers named and placed as the salon's per-animal table has them.

#include <string>

#include "kit/canvas.h"
#include "pictures/animal_feline.h"
#include "pictures/hair_stages.h"
#include "pictures/rig.h"
#include "pictures/rig_builder.h"

namespace assetgen {
namespace {

// The node names of the salon's table, and the cut layer's two pictures.
struct Names {
    std::string upper;  // body bone under MainBone, or "" (lion)
    std::string hairBone;
    std::string foam, water, roughA, roughB, roughC, cut, curlA, curlB;
    std::string cutLong, cutShort;  // pictures
};

Names namesOf(Animal a) {
    if (a == Animal::Cat)
        return {"BodyupperBone", "HairBone",   "SoapBubble",    "waterdrop",
                "roughHair1",    "roughHair2", "roughHair3",    "CutHair",
                "curlHair0",     "curlHair1",  "CatHair/1.png", "CatHair/2.png"};
    if (a == Animal::Tiger)
        return {"BodyBone",   "HairBone",   "shampooBubble",   "waterDrop",
                "roughhair1", "roughhair2", "roughhair3",      "hiar",
                "curalHair",  "",           "TigerHair/1.png", "TigerHair/2.png"};
    return {"", "",          "soapBubble", "waterDrop", "roughhair",      "",
            "", "UpperHair", "",           "",          "lionHair/0.png", "lionHair/1.png"};
}

DrawFn front(Animal a, HairLook look) {
    return [a, look](cairo_t* cr) { drawFrontHair(cr, a, look); };
}
DrawFn back(Animal a, HairLook look) {
    return [a, look](cairo_t* cr) { drawBackHair(cr, a, look); };
}

// The eyes: whites 140 x 70 round (70, 35), 40 either side; the lids cover them.
constexpr double kEyeGap = 40, kEyeRx = 24, kEyeRy = 30;
constexpr int kEyesW = 140, kEyesH = 76;

}  // namespace

Rig makeFelineRig(Animal a, RigUse use) {
    const Names n = namesOf(a);
    const bool salon = use == RigUse::Salon;
    Rig r;
    RigBuilder b(r, std::string("Armatures/") + animalKey(a) + "/");

    // Bones.
    r.bones.push_back({"MainBone", 0, 0, 0});
    std::string face = "MainBone/faceBone";
    if (!n.upper.empty()) {
        r.bones.push_back({"MainBone/" + n.upper, 0, 150, 1});
        face = "MainBone/" + n.upper + "/faceBone";
        r.bones.push_back({face, 0, 60, 1});
        r.body = "MainBone/" + n.upper;
    } else {
        r.bones.push_back({face, 0, 210, 1});
        r.body = "MainBone";
    }
    r.head = face;
    r.bones.push_back({face + "/lenBone", 0, 105, 3});
    r.eyePath = face + "/lenBone/len";
    r.eyeWhiteRadius = kEyeRx;
    r.pupilRadius = 14;
    // The cat's cut layer is moved to (32.56, -86.75) by the scissors, so all its hair layers
    // sit there and the bone is placed for the layers to land on the head's centre.
    double hx = 0, hy = 0;
    std::string hair = face;
    int hairZ = 1;  // the lion's layers share the face bone: above the face's own parts
    if (!n.hairBone.empty()) {
        hair = face + "/" + n.hairBone;
        hairZ = 0;
        if (a == Animal::Cat) {
            hx = 32.56;
            hy = -86.75;
            r.bones.push_back({hair, -hx, 95 - hy, 5});
        } else {
            r.bones.push_back({hair, 0, 95, 5});
        }
    } else {
        hy = 95;  // the lion's layers hang on the face bone itself
        hairZ = 5;
    }
    r.hair = hair;
    std::string backBone;
    if (a == Animal::Lion) {
        backBone = face + "/HairBackBone";
        r.bones.push_back({backBone, 0, 95, -2});
        r.hairBack = backBone;
    }
    r.tail = "tail";
    r.ears = "ears";
    r.cutPicture = n.cutShort;

    // The body.
    const Pt root = felineTailRoot();
    auto& tail = b.part(
        "MainBone", "tail",
        b.job("tail.png", kFelineTailW, kFelineTailH, [a](cairo_t* cr) { drawFelineTail(cr, a); }),
        92, 56, -3);
    tail.ax = root.x / kFelineTailW;
    tail.ay = 1 - root.y / kFelineTailH;
    b.part(
        "MainBone", "body",
        b.job("body.png", kFelineBodyW, kFelineBodyH, [a](cairo_t* cr) { drawFelineBody(cr, a); }),
        0, 120, -2);
    b.part(
        "MainBone", "paws",
        b.job("paws.png", kFelinePawsW, kFelinePawsH, [a](cairo_t* cr) { drawFelinePaws(cr, a); }),
        0, 26, 3);

    // The face.
    b.part(
        face, "ears",
        b.job("ears.png", kFelineEarsW, kFelineEarsH, [a](cairo_t* cr) { drawFelineEars(cr, a); }),
        0, 165, -1);
    b.part(
        face, "head",
        b.job("head.png", kFelineHeadW, kFelineHeadH, [a](cairo_t* cr) { drawFelineHead(cr, a); }),
        0, 95, 0);
    const EyePair eyes{kEyesW / 2.0, kEyesH / 2.0, kEyeGap, kEyeRx, kEyeRy};
    b.part(face, "eyes",
           b.job("eyes.png", kEyesW, kEyesH, [eyes](cairo_t* cr) { drawEyeWhites(cr, eyes); }), 0,
           105, 1);
    b.part(face + "/lenBone", "len",
           b.job("len.png", 120, 40,
                 [pr = r.pupilRadius](cairo_t* cr) { drawPupils(cr, 60, 20, kEyeGap, pr); }),
           0, 0, 0);
    b.part(face, "mouth",
           b.job("mouth.png", kFelineMuzzleW, kFelineMuzzleH,
                 [a](cairo_t* cr) { drawFelineMuzzle(cr, a); }),
           0, 55, 2);
    // The blink's lids: hung from their top edge, closed by stretching them down.
    auto& lids = b.part(face, "lids",
                        b.job("lids.png", kEyesW, kEyesH,
                              [eyes, fur = felineFur(a)](cairo_t* cr) { drawLids(cr, eyes, fur); }),
                        0, 105 + kEyesH / 2.0, 4);
    lids.ay = 1;
    lids.visible = false;

    // The hair layers, all in one frame centred on the head.
    const HairFrame f = frontHairFrame(a);
    auto frontJob = [&](const std::string& path, HairLook look) {
        return b.jobAt(path, f.w, f.h, front(a, look));
    };
    const std::string dir = std::string("Armatures/") + animalKey(a) + "/";
    if (a == Animal::Lion) {
        // The mane behind the head is the lion's own and always there; its stages ride on it.
        const HairFrame bf = backHairFrame(a);
        auto backJob = [&](const std::string& file, HairLook look) {
            return b.job(file, bf.w, bf.h, back(a, look));
        };
        b.layer(backBone, "mane", backJob("mane.png", HairLook::Long), bf, 0, 0, 0, 255);
        b.job("maneShort.png", bf.w, bf.h, back(a, HairLook::Short));
        b.child("mane", "maneDamp", backJob("backDamp.png", HairLook::Damp), bf, 0);
        b.layer(backBone, "maneGrown", backJob("backGrown.png", HairLook::Grown), bf, 0, 0, 0, 0);
        b.layer(backBone, "maneSleek", backJob("backSleek.png", HairLook::Sleek), bf, 0, 0, 0, 0);
        b.layer(backBone, "roughHair1", backJob("backRough.png", HairLook::Rough1), bf, 0, 0, 1,
                salon ? 255 : 0);
        b.child("roughHair1", "maneFluff", backJob("backFluff.png", HairLook::Fluff), bf, 0);
        b.layer(backBone, "Bubble", backJob("backFoam.png", HairLook::Foam), bf, 0, 0, 2, 0);
        b.layer(backBone, "waterDrop", backJob("backWater.png", HairLook::Wet), bf, 0, 0, 3, 0);
        b.layer(backBone, "CuralHair", backJob("backCurls.png", HairLook::Curls1), bf, 0, 0, 4, 0);
        b.layer(backBone, "backstrightHair", std::string(backColourFolder(a)) + "1.png", bf, 0, 0,
                5, 0);
    }
    auto layer = [&](const std::string& name, const std::string& pic, int z, int opacity,
                     bool visible = true) {
        return b.layer(hair, name, pic, f, hx, hy, hairZ + z, opacity, visible);
    };
    layer(n.cut, salon ? n.cutLong : n.cutShort, 1, 255);
    frontJob(n.cutLong, HairLook::Long);
    frontJob(n.cutShort, HairLook::Short);
    b.child(n.cut, "dampHair", frontJob(dir + "damp.png", HairLook::Damp), f, 0);
    b.child(n.cut, "grownHair", frontJob(dir + "grown.png", HairLook::Grown), f, 0);
    b.child(n.cut, "sleekHair", frontJob(dir + "sleek.png", HairLook::Sleek), f, 0);
    const int rough = salon ? 255 : 0;
    if (!n.roughC.empty())
        layer(n.roughC, frontJob(dir + "rough3.png", HairLook::Rough3), 2, rough);
    if (!n.roughB.empty())
        layer(n.roughB, frontJob(dir + "rough2.png", HairLook::Rough2), 3, rough);
    layer(n.roughA, frontJob(dir + "rough1.png", HairLook::Rough1), 4, rough);
    b.child(n.roughA, "fluffHair", frontJob(dir + "fluff.png", HairLook::Fluff), f, 0);
    if (!n.curlA.empty()) layer(n.curlA, frontJob(dir + "curl1.png", HairLook::Curls1), 5, 0);
    if (!n.curlB.empty()) layer(n.curlB, frontJob(dir + "curl2.png", HairLook::Curls2), 5, 0);
    layer(n.foam, frontJob(dir + "foam.png", HairLook::Foam), 6, 0);
    layer(n.water, frontJob(dir + "water.png", HairLook::Wet), 7, 0);
    const std::string firstStyle = std::string(styleFolder(a)) + "1/1.png";
    layer("HairStyle1", firstStyle, 8, 255, false);
    layer("HairStyleColour", firstStyle, 9, 0);
    return r;
}

}  // namespace assetgen
