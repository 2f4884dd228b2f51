// The hair looks no tool sets by itself. The game changes the hair layers' opacities and the
// cut picture; what the hand shower, the growth spray and the straightener leave behind
// (damp, grown, sleek hair) and the scissors' trim of a mane ride on the animal timeline's
// animations of those moments, as looks the character file hangs on its hair layers:
//  - "HandShowerWorking": the hair turns damp under the water as the rain ends (the water
//    layer then fades and leaves it damp); the scissors' show takes it away at the cut;
//  - the scissors' show (4.0 s, when the game swaps the cut picture): the mane is trimmed;
//  - "btnAni8", which the game starts once the growth spray is done: the hair is long again;
//  - "StarnerWorking": the hair turns sleek as the first curls come out.
// Every track keys only frames inside its own animations (or the one free frame before
// "btnAni8", which holds the look off at frame 0), so no other animation touches it.

#include <string>

#include "salon_file.h"
#include "salon_layout.h"

namespace screengen::salon {
namespace {

using scenekit::Ease;
using scenekit::Prop;

// Where each character hangs its looks: the cut layer (front) and the second hair bone
// (the mane behind the lion's head, down the giraffe's neck), paths inside "Ch".
struct StageNodes {
    const char* rootName;
    const char* cutLayer;
    const char* backBone;  // null: no mane
    const char* maneDir;   // the mane's pictures
};

constexpr StageNodes kNodes[] = {
    {"SpaCat", "Ch/MainBone/BodyupperBone/faceBone/HairBone/CutHair", nullptr, nullptr},
    {"Spagiraff", "Ch/MainBone/BodyBone/faceBone/hairBone1/hairup",
     "Ch/MainBone/BodyBone/faceBone/hairBone1/hairBone2", "Armatures/giraffe/"},
    {"SpaLion", "Ch/MainBone/faceBone/UpperHair", "Ch/MainBone/faceBone/HairBackBone",
     "Armatures/lion/"},
    {"SpaTiger", "Ch/MainBone/BodyBone/faceBone/HairBone/hiar", nullptr, nullptr},
};

const StageNodes* nodesOf(const AnimalLook& look) {
    for (const auto& n : kNodes)
        if (std::string(n.rootName) == look.rootName) return &n;
    return nullptr;
}

// Frames from a show's start, at 60 a second.
constexpr int kRainEnds = 300;      // the hand shower's rain stops at 5.0 s
constexpr int kDampFrom = 240;      // ... and the hair darkens over its last second
constexpr int kCut = 240;           // the scissors cut at 4.0 s
constexpr int kFirstCurls = 120;    // the two-pass straightener clears curl A at 2.0 s
constexpr int kOnePassCurls = 240;  // the giraffe's one pass clears its curls at 4.0 s
constexpr int kSleekFade = 30;

void damp(scenekit::SceneBuilder& b, const std::string& node) {
    b.key(node, Prop::Opacity, kHandShower.start + 1, 0.0, Ease::Hold);
    b.key(node, Prop::Opacity, kHandShower.start + kDampFrom, 0.0, Ease::SineInOut);
    b.key(node, Prop::Opacity, kHandShower.start + kRainEnds, 255.0);
    b.key(node, Prop::Opacity, kScissor.start + kCut - 1, 255.0, Ease::Hold);
    b.key(node, Prop::Opacity, kScissor.start + kCut, 0.0);
}

void grown(scenekit::SceneBuilder& b, const std::string& node, int curlsOut) {
    const int on = highlightOf(8).start;
    b.key(node, Prop::Opacity, on - 1, 0.0, Ease::Hold);
    b.key(node, Prop::Opacity, on, 255.0);
    b.key(node, Prop::Opacity, on + 1, 255.0);
    // Straightened, the waves are gone.
    b.key(node, Prop::Visible, kStraightener.start + 1, true);
    b.key(node, Prop::Visible, kStraightener.start + curlsOut, false);
}

void sleek(scenekit::SceneBuilder& b, const std::string& node, int curlsOut) {
    b.key(node, Prop::Opacity, kStraightener.start + 1, 0.0, Ease::Hold);
    b.key(node, Prop::Opacity, kStraightener.start + curlsOut - kSleekFade, 0.0, Ease::SineInOut);
    b.key(node, Prop::Opacity, kStraightener.start + curlsOut, 255.0);
}

}  // namespace

void addHairStages(scenekit::SceneBuilder& b, const AnimalLook& look) {
    const StageNodes* n = nodesOf(look);
    if (!n) return;
    const int curlsOut =
        look.straightener == StraightenerShow::OnePass ? kOnePassCurls : kFirstCurls;
    const std::string cut = n->cutLayer;
    damp(b, cut + "/dampHair");
    grown(b, cut + "/grownHair", curlsOut);
    sleek(b, cut + "/sleekHair", curlsOut);
    if (!n->backBone) return;
    const std::string back = n->backBone, dir = n->maneDir;
    damp(b, back + "/mane/maneDamp");
    grown(b, back + "/maneGrown", curlsOut);
    sleek(b, back + "/maneSleek", curlsOut);
    b.key(back + "/mane", Prop::Picture, kScissor.start + 1, dir + "mane.png", Ease::Hold);
    b.key(back + "/mane", Prop::Picture, kScissor.start + kCut, dir + "maneShort.png");
}

}  // namespace screengen::salon
