// The giraffe's bone tree: lying down, a long neck, the head on top; its second hair bone
// carries the mane down the back of the neck. Names and paths as the salon's table has them.

#include <string>

#include "kit/canvas.h"
#include "pictures/animal_giraffe.h"
#include "pictures/hair_stages.h"
#include "pictures/rig.h"
#include "pictures/rig_builder.h"

namespace assetgen {
namespace {

// The look is captured by value because the drawing runs later, from the picture job, when this
// call has long returned.
DrawFn front(HairLook look) {
    return [look](cairo_t* cr) { drawFrontHair(cr, Animal::Giraffe, look); };
}
DrawFn back(HairLook look) {
    return [look](cairo_t* cr) { drawBackHair(cr, Animal::Giraffe, look); };
}

// The gap is shared by whites and pupils, so each pupil stays centred in its white. With 36 + 21 =
// 57 taken of the 65 units on either side of the centre, 8 are left for outlines.
constexpr double kEyeGap = 36, kEyeRx = 21, kEyeRy = 27;
constexpr int kEyesW = 130, kEyesH = 70, kLashes = 3;

}  // namespace

// Bones come first, then parts, since parts name their bones by full path. Salon and menu use
// differ just in start opacities and the forelock's first picture; the list of pictures is the
// same for both.
Rig makeGiraffeRig(RigUse use) {
    const bool salon = use == RigUse::Salon;
    Rig r;
    RigBuilder b(r, "Armatures/giraffe/");
    const std::string body = "MainBone/BodyBone", face = body + "/faceBone";
    const std::string h1 = face + "/hairBone1", h2 = h1 + "/hairBone2";
    // Positions are relative to the parent bone: the face is at 170 + 240 = 410 and the neck mane
    // at 410 + 60 - 175 = 295. The mane bone's z of -1 puts it under the other layers of its
    // parent bone, whose own 5 still lifts it over the face's parts.
    r.bones = {{"MainBone", 0, 0, 0},         {body, 0, 170, 1}, {face, 0, 240, 1},
               {face + "/lenBone", 0, 78, 3}, {h1, 0, 60, 5},    {h2, -40, -175, -1}};
    r.body = body;
    r.head = face;
    r.hair = h1;
    r.hairBack = h2;
    r.eyePath = face + "/lenBone/len";
    r.eyeWhiteRadius = kEyeRx;
    r.pupilRadius = 11;
    r.tail = "tail";
    r.ears = "ears";
    r.cutPicture = "GiraffHair/1.png";

    const Pt root = giraffeTailRoot();
    // The reference points into the rig's part vector, so the anchor must be set before the next
    // part is added, which may move them all.
    auto& tail =
        b.part("MainBone", "tail", b.job("tail.png", kGiraffeTailW, kGiraffeTailH, drawGiraffeTail),
               150, 100, -3);
    tail.ax = root.x / kGiraffeTailW;
    // The root is measured y down in pixels, the anchor y up as a fraction: a root a quarter of
    // the way down gives 0.75.
    tail.ay = 1 - root.y / kGiraffeTailH;
    b.part("MainBone", "body", b.job("body.png", kGiraffeBodyW, kGiraffeBodyH, drawGiraffeBody), 0,
           112, -2);
    b.part(body, "neck", b.job("neck.png", kGiraffeNeckW, kGiraffeNeckH, drawGiraffeNeck), 0, 115,
           -1);
    b.part(face, "horns", b.job("horns.png", kGiraffeHornsW, kGiraffeHornsH, drawGiraffeHorns), 0,
           160, -2);
    b.part(face, "ears", b.job("ears.png", kGiraffeEarsW, kGiraffeEarsH, drawGiraffeEars), 0, 115,
           -1);
    b.part(face, "head", b.job("head.png", kGiraffeHeadW, kGiraffeHeadH, drawGiraffeHead), 0, 60,
           0);
    const EyePair eyes{kEyesW / 2.0, kEyesH / 2.0, kEyeGap, kEyeRx, kEyeRy};
    b.part(face, "eyes",
           b.job("eyes.png", kEyesW, kEyesH,
                 [eyes](cairo_t* cr) { drawEyeWhites(cr, eyes, kLashes); }),
           0, 78, 1);
    // The pupils' bone sits at 78, the same height as the whites, so moving one means moving the
    // other. The radius is copied into the lambda because r is gone from here when it draws.
    b.part(face + "/lenBone", "len",
           b.job("len.png", 110, 36,
                 [pr = r.pupilRadius](cairo_t* cr) { drawPupils(cr, 55, 18, kEyeGap, pr); }),
           0, 0, 0);
    b.part(face, "mouth", b.job("mouth.png", kGiraffeMouthW, kGiraffeMouthH, drawGiraffeMouth), 0,
           -2, 2);
    // Hung by its top edge at 78 + 35 = 113, the picture covers 43 to 113, exactly the area of the
    // eye whites.
    auto& lids = b.part(face, "lids",
                        b.job("lids.png", kEyesW, kEyesH,
                              [eyes](cairo_t* cr) { drawLids(cr, eyes, giraffeFur(), kLashes); }),
                        0, 78 + kEyesH / 2.0, 4);
    lids.ay = 1;
    lids.visible = false;

    const HairFrame f = frontHairFrame(Animal::Giraffe), bf = backHairFrame(Animal::Giraffe);
    const std::string dir = "Armatures/giraffe/";
    // Front paths are given whole, because the cut pictures lie outside the animal's folder; back
    // pictures take a bare file name and the builder adds the folder.
    auto frontJob = [&](const std::string& path, HairLook look) {
        return b.jobAt(path, f.w, f.h, front(look));
    };
    auto backJob = [&](const std::string& file, HairLook look) {
        return b.job(file, bf.w, bf.h, back(look));
    };
    const int rough = salon ? 255 : 0;
    // The neck mane, always there; its stages ride on it and beside it.
    b.layer(h2, "mane", backJob("mane.png", HairLook::Long), bf, 0, 0, 0, 255);
    // A picture with no part: it is rendered to its path, but no node shows it at the start.
    b.job("maneShort.png", bf.w, bf.h, back(HairLook::Short));
    // The parent has to be added before its child, which takes its bone from it.
    b.child("mane", "maneDamp", backJob("backDamp.png", HairLook::Damp), bf, 0);
    // A layer of its own, not a child, so it can stay visible while the mane fades out. At equal z
    // it lies over the mane because it is made later.
    b.layer(h2, "maneGrown", backJob("backGrown.png", HairLook::Grown), bf, 0, 0, 0, 0);
    b.layer(h2, "maneSleek", backJob("backSleek.png", HairLook::Sleek), bf, 0, 0, 0, 0);
    b.layer(h2, "roughHair", backJob("backRough.png", HairLook::Rough1), bf, 0, 0, 1, rough);
    b.child("roughHair", "maneFluff", backJob("backFluff.png", HairLook::Fluff), bf, 0);
    b.layer(h2, "CurlHair", backJob("backCurls.png", HairLook::Curls1), bf, 0, 0, 2, 0);
    // No job is added for this path, so renderRig can draw the part only through a picture hook.
    b.layer(h2, "hairBackColour", std::string(backColourFolder(Animal::Giraffe)) + "1.png", bf, 0,
            0, 3, 0);

    // The front: the forelock between the ossicones.
    b.layer(h1, "hairup", salon ? "GiraffHair/0.png" : "GiraffHair/1.png", f, 0, 0, 1, 255);
    frontJob("GiraffHair/0.png", HairLook::Long);
    frontJob("GiraffHair/1.png", HairLook::Short);
    b.child("hairup", "dampHair", frontJob(dir + "damp.png", HairLook::Damp), f, 0);
    b.child("hairup", "grownHair", frontJob(dir + "grown.png", HairLook::Grown), f, 0);
    b.child("hairup", "sleekHair", frontJob(dir + "sleek.png", HairLook::Sleek), f, 0);
    b.layer(h1, "roughHair1", frontJob(dir + "rough2.png", HairLook::Rough2), f, 0, 0, 2, rough);
    b.layer(h1, "roughHair0", frontJob(dir + "rough1.png", HairLook::Rough1), f, 0, 0, 3, rough);
    b.child("roughHair0", "fluffHair", frontJob(dir + "fluff.png", HairLook::Fluff), f, 0);
    // The lather and the water reach down the neck mane too: they ride on the front layers,
    // placed where the second hair bone puts the mane.
    b.layer(h1, "soupBubble", frontJob(dir + "foam.png", HairLook::Foam), f, 0, 0, 6, 0);
    // Full opacity here still starts hidden, as it is multiplied by the lather's 0. The offset
    // repeats the second hair bone's position and must change with it.
    b.child("soupBubble", "neckFoam", backJob("neckFoam.png", HairLook::Foam), bf, 255, -40, -175);
    b.layer(h1, "waterDrop", frontJob(dir + "water.png", HairLook::Wet), f, 0, 0, 7, 0);
    b.child("waterDrop", "neckWater", backJob("neckWater.png", HairLook::Wet), bf, 255, -40, -175);
    const std::string firstStyle = std::string(styleFolder(Animal::Giraffe)) + "1/1.png";
    // Hidden by its visible flag, while the colour layer above it is hidden by opacity 0; showing
    // either takes a different switch.
    b.layer(h1, "HairStyle1", firstStyle, f, 0, 0, 8, 255, false);
    b.layer(h1, "HairStyleColour", firstStyle, f, 0, 0, 9, 0);
    return r;
}

}  // namespace assetgen
