#include "pictures/rig.h"

namespace assetgen {

Rig makeFelineRig(Animal a, RigUse use);
Rig makeGiraffeRig(RigUse use);

Rig makeRig(Animal a, RigUse use) {
    return a == Animal::Giraffe ? makeGiraffeRig(use) : makeFelineRig(a, use);
}

const char* animalKey(Animal a) {
    switch (a) {
        case Animal::Cat:
            return "cat";
        case Animal::Giraffe:
            return "giraffe";
        case Animal::Lion:
            return "lion";
        case Animal::Tiger:
            return "tiger";
    }
    return "";
}

HairFrame frontHairFrame(Animal a) {
    if (a == Animal::Giraffe) return {340, 360, {170, 200, 95, 85}};
    return {420, 420, {210, 230, 120, 105}};
}

HairFrame backHairFrame(Animal a) {
    // The rough mane's spikes and the foam's bubbles stand up to about 270 out from the
    // centre: a 460 square cut them off in straight lines, so the frame leaves room round them.
    if (a == Animal::Lion) return {560, 560, {280, 280, 190, 180}};
    // The neck mane: a strip 210 long down the back of the neck; its tufts reach up to 70
    // out from the neck's line, so the grown and fluffed mane fit.
    if (a == Animal::Giraffe) return {150, 260, {75, 130, 30, 105}};
    return {};
}

bool hasBackHair(Animal a) {
    return a == Animal::Lion || a == Animal::Giraffe;
}

const char* styleFolder(Animal a) {
    switch (a) {
        case Animal::Cat:
            return "HairStyle/cathair/";
        case Animal::Giraffe:
            return "HairStyle/giraffhair/";
        case Animal::Lion:
            return "HairStyle/lionhair/";
        case Animal::Tiger:
            return "HairStyle/tigerhair/";
    }
    return "";
}

const char* backColourFolder(Animal a) {
    if (a == Animal::Giraffe) return "HairStyle/giraffBackHair/";
    if (a == Animal::Lion) return "HairStyle/lionBackHair/";
    return "";
}

Rgba naturalHair(Animal a) {
    switch (a) {
        case Animal::Cat:
            return hex(0xF0963F);
        case Animal::Giraffe:
            return hex(0xB8712F);
        case Animal::Lion:
            return pal::lionMane;
        case Animal::Tiger:
            return hex(0xF07D22);
    }
    return pal::catFur;
}

}  // namespace assetgen
