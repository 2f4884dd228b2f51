#pragma once
// The four animals as bone trees of picture parts. One description per animal serves both
// the pictures (each part's draw function) and the character scene files (bones, positions,
// z-orders), so the two cannot drift apart.
//
// Units are design units. Bone and part positions are in the parent bone's space, y up; a
// part's picture is drawn y down in its own w x h canvas and placed by its anchor.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class Animal { Cat, Giraffe, Lion, Tiger };
inline constexpr Animal kAnimals[] = {Animal::Cat, Animal::Giraffe, Animal::Lion, Animal::Tiger};

// "cat", "giraffe", "lion", "tiger": the folder of the animal's parts under Armatures/.
const char* animalKey(Animal a);

struct Bone {
    std::string path;  // from the character root, "MainBone/faceBone"
    double x = 0, y = 0;
    int z = 0;
};

using DrawFn = std::function<void(cairo_t*)>;

// One picture an animal needs, drawn into a w x h canvas.
struct PictureJob {
    std::string path;  // from the assets root
    int w = 0, h = 0;
    DrawFn draw;
};

struct Part {
    std::string bone;     // path of the bone it hangs on
    std::string name;     // node name (the game looks some up: "len", hair layers)
    std::string picture;  // path from the assets root
    double x = 0, y = 0;  // in the bone's space (for a child part: from its parent's anchor)
    int z = 0;
    int opacity = 255;  // start opacity
    bool visible = true;
    double ax = 0.5, ay = 0.5;  // anchor, y up as in scene files
    // The name of a part on the same bone this one is a child of, or "": a child shows only
    // while its parent does and fades with it (a hair layer's own looks ride on it so).
    std::string parent;
};

struct Rig {
    std::vector<Bone> bones;  // parents before children
    std::vector<Part> parts;
    std::vector<PictureJob> pictures;  // every part picture of this animal (both uses)
    // Named bones the animations move (paths from the root).
    std::string body;        // breathes
    std::string head;        // tilts in reactions
    std::string hair;        // H: wobbles under the dryer
    std::string hairBack;    // H2, or ""
    std::string tail;        // part node name of the tail
    std::string ears;        // part node name of the ears
    std::string eyePath;     // path of "len" from the root
    std::string cutPicture;  // what the scissors give the cut layer
    // Eye geometry: the whites' smaller radius and the pupils' radius, in design units.
    double eyeWhiteRadius = 0, pupilRadius = 0;
};

// What the character file is for: the salon starts with overgrown, messy hair; the menus show
// the animal neatly groomed.
enum class RigUse { Salon, Menu };

Rig makeRig(Animal a, RigUse use);

}  // namespace assetgen

#include "pictures/animal_draw.h"

namespace assetgen {

// The canvas every front hair layer of an animal is drawn in, centred on its head, and the
// head's place in it. The style and colour pictures use the same frame.
struct HairFrame {
    int w = 0, h = 0;
    Head head;
    // The anchor that puts the head's centre on the layer's position.
    double ax() const { return head.cx / w; }
    double ay() const { return 1 - head.cy / h; }
};
HairFrame frontHairFrame(Animal a);
// The back-of-head layers (lion: the mane behind the head; giraffe: the mane down the neck).
HairFrame backHairFrame(Animal a);
bool hasBackHair(Animal a);

// "HairStyle/cathair/" and so on: the style folder the salon builds paths from.
const char* styleFolder(Animal a);
// "HairStyle/giraffBackHair/", "HairStyle/lionBackHair/", or "" for the cat and the tiger.
const char* backColourFolder(Animal a);

// The fur colour the animal's own hair has before any colour is chosen.
Rgba naturalHair(Animal a);

}  // namespace assetgen
