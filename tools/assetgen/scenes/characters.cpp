// The character files. The salon embeds one as its "Ch" node and attaches two timelines of
// it: one loops "Breathing" all visit long, the other plays "MainAni", "hairAni" and
// "hairEmpty" (the menus loop "Breathing" and "MainAni" at once). A playing animation drives
// only the tracks it keys (and those keyed on both sides of it), so:
//  - each motion has its own nodes and properties: only "Breathing" keys the body's scale and
//    the head's position, so the breath goes on under every other animation;
//  - every track rests (the bone's own value) at the ends of the animations that key it;
//  - nothing animates the pupils' position ("len"), which the game moves by itself, nor a
//    hair layer's opacity or picture, which the tools set.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenekit/scenekit.h"
#include "scenes/scenes.h"

namespace assetgen {
namespace {

using scenekit::Ease;
using scenekit::Prop;
using scenekit::xy;

constexpr int kFps = 30;
// Frame ranges on the one frame axis.
constexpr int kBreathA = 0, kBreathB = 60;
constexpr int kMainA = 70, kMainB = 190;
constexpr int kHairA = 200, kHairB = 230;
constexpr int kEmpty = 240;

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}
std::string leafOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const Bone& boneAt(const Rig& r, const std::string& path) {
    for (const auto& b : r.bones)
        if (b.path == path) return b;
    return r.bones.front();
}

std::string partPath(const Rig& r, const std::string& name) {
    for (const auto& p : r.parts)
        if (p.name == name) return p.bone + "/" + (p.parent.empty() ? "" : p.parent + "/") + p.name;
    return name;
}

bool hasPart(const Rig& r, const std::string& name) {
    for (const auto& p : r.parts)
        if (p.name == name) return true;
    return false;
}

// A breath: the body swells a little and settles, over [a, b].
void breathe(scenekit::SceneBuilder& sb, const std::string& body, int a, int b, double depth) {
    const int m = (a + b) / 2;
    sb.key(body, Prop::Scale, a, xy(1, 1), Ease::SineInOut);
    sb.key(body, Prop::Scale, m, xy(1 + depth * 0.4, 1 + depth), Ease::SineInOut);
    sb.key(body, Prop::Scale, b, xy(1, 1), Ease::SineInOut);
}

void timeline(scenekit::SceneBuilder& sb, const Rig& r) {
    sb.fps(kFps);
    const Bone& face = boneAt(r, r.head);
    const std::string tail = partPath(r, r.tail), ears = partPath(r, r.ears);

    // Breathing: two seconds, the body swells, the head rises a touch, the tail sways.
    sb.animation("Breathing", kBreathA, kBreathB);
    breathe(sb, r.body, kBreathA, kBreathB, 0.035);
    sb.key(r.head, Prop::Position, kBreathA, xy(face.x, face.y), Ease::SineInOut);
    sb.key(r.head, Prop::Position, (kBreathA + kBreathB) / 2, xy(face.x, face.y + 3),
           Ease::SineInOut);
    sb.key(r.head, Prop::Position, kBreathB, xy(face.x, face.y), Ease::SineInOut);
    sb.key(tail, Prop::Rotation, kBreathA, 0.0, Ease::SineInOut);
    sb.key(tail, Prop::Rotation, (kBreathA + kBreathB) / 2, 6.0, Ease::SineInOut);
    sb.key(tail, Prop::Rotation, kBreathB, 0.0, Ease::SineInOut);

    // MainAni: four seconds of happiness: head tilts, tail wags, ears twitch, a blink.
    sb.animation("MainAni", kMainA, kMainB);
    const int tilt[] = {kMainA, kMainA + 15, kMainA + 35, kMainA + 55, kMainA + 70};
    const double tiltDeg[] = {0, -7, 7, -4, 0};
    for (int i = 0; i < 5; ++i)
        sb.key(r.head, Prop::Rotation, tilt[i], tiltDeg[i], Ease::SineInOut);
    sb.key(r.head, Prop::Rotation, kMainB, 0.0);
    const double wag[] = {0, 16, -10, 16, -10, 12, 0};
    for (int i = 0; i < 7; ++i)
        sb.key(tail, Prop::Rotation, kMainA + i * 20, wag[i], Ease::SineInOut);
    sb.key(ears, Prop::Scale, kMainA, xy(1, 1));
    sb.key(ears, Prop::Scale, kMainA + 80, xy(1, 1), Ease::BackOut);
    sb.key(ears, Prop::Scale, kMainA + 86, xy(1.06, 0.9), Ease::BackOut);
    sb.key(ears, Prop::Scale, kMainA + 94, xy(1, 1));
    // The blink: the lids come down over the eyes and go up again.
    const std::string lids = partPath(r, "lids");
    sb.key(lids, Prop::Visible, kMainA, false);
    sb.key(lids, Prop::Visible, kMainA + 100, true);
    sb.key(lids, Prop::Visible, kMainA + 108, false);
    sb.key(lids, Prop::Scale, kMainA, xy(1, 0.1));
    sb.key(lids, Prop::Scale, kMainA + 100, xy(1, 0.1), Ease::QuadIn);
    sb.key(lids, Prop::Scale, kMainA + 103, xy(1, 1));
    sb.key(lids, Prop::Scale, kMainA + 104, xy(1, 1), Ease::QuadOut);
    sb.key(lids, Prop::Scale, kMainA + 108, xy(1, 0.1));

    // hairAni: one second looping while the dryer blows: the hair bones flutter.
    sb.animation("hairAni", kHairA, kHairB);
    std::vector<std::string> hairBones;
    if (r.hair != r.head) hairBones.push_back(r.hair);
    if (!r.hairBack.empty()) hairBones.push_back(r.hairBack);
    for (const auto& h : hairBones) {
        const double rot[] = {0, 4, -3, 3, 0};
        for (int i = 0; i < 5; ++i) {
            const int f = kHairA + i * (kHairB - kHairA) / 4;
            sb.key(h, Prop::Rotation, f, rot[i], Ease::SineInOut);
            sb.key(h, Prop::Scale, f, (i % 2) ? xy(1.04, 0.97) : xy(1, 1), Ease::SineInOut);
        }
        // hairEmpty: the hair at rest again.
        sb.key(h, Prop::Rotation, kEmpty, 0.0);
        sb.key(h, Prop::Scale, kEmpty, xy(1, 1));
    }
    sb.animation("hairEmpty", kEmpty, kEmpty);

    // The dryer's warm air fluffs the fur up as soon as it blows, and it stays fluffed (no
    // other animation keys it) until the comb clears it with the tangles it rides on. The
    // key one frame before "hairAni" holds the fur unfluffed at frame 0; the key on its first
    // frame keeps a restarted "hairAni" from flickering back.
    for (const char* fluff : {"fluffHair", "maneFluff"}) {
        if (!hasPart(r, fluff)) continue;
        const std::string path = partPath(r, fluff);
        sb.key(path, Prop::Opacity, kHairA - 1, 0.0, Ease::Hold);
        sb.key(path, Prop::Opacity, kHairA, 255.0);
        sb.key(path, Prop::Opacity, kHairA + 1, 255.0);
    }
}

}  // namespace

const char* characterFile(Animal a) {
    switch (a) {
        case Animal::Cat:
            return "Armatures/SpaChCat.csb";
        case Animal::Giraffe:
            return "Armatures/SpaChGiraff.csb";
        case Animal::Lion:
            return "Armatures/SpaChLion.csb";
        case Animal::Tiger:
            return "Armatures/SpaChTiger.csb";
    }
    return "";
}

void makeCharacterFile(Output& out, Animal a, RigUse use, const std::string& path) {
    const Rig r = makeRig(a, use);
    scenekit::SceneBuilder sb;
    auto& root = sb.root(use == RigUse::Salon ? "Ch" : "Animal");
    std::map<std::string, scenekit::NodeBuilder*> bones;
    for (const auto& b : r.bones) {
        const std::string parent = parentOf(b.path);
        scenekit::NodeBuilder& up = parent.empty() ? root : *bones.at(parent);
        bones[b.path] = &up.node(leafOf(b.path)).at(b.x, b.y).z(b.z);
    }
    std::map<std::string, const PictureJob*> jobs;
    for (const auto& j : r.pictures) jobs[j.path] = &j;
    std::map<std::string, std::pair<scenekit::NodeBuilder*, const Part*>> sprites;
    for (const auto& p : r.parts) {
        scenekit::NodeBuilder* up = bones.at(p.bone);
        double x = p.x, y = p.y;
        if (!p.parent.empty()) {
            // A child sprite lies in its parent's picture: from its bottom-left corner.
            const auto& [node, parent] = sprites.at(p.bone + "/" + p.parent);
            const PictureJob* pic = jobs.at(parent->picture);
            up = node;
            x += parent->ax * pic->w;
            y += parent->ay * pic->h;
        }
        auto& s = up->sprite(p.name, p.picture).at(x, y).anchor(p.ax, p.ay).z(p.z);
        if (p.opacity != 255) s.opacity(p.opacity);
        if (!p.visible) s.visible(false);
        if (p.parent.empty()) sprites[p.bone + "/" + p.name] = {&s, &p};
    }
    timeline(sb, r);
    std::string json, error;
    if (!sb.toJson(json, &error)) throw std::runtime_error(path + ": " + error);
    out.write(path, json);
}

Animal menuAnimal(int n) {
    static const Animal animals[] = {Animal::Tiger, Animal::Lion, Animal::Cat, Animal::Giraffe,
                                     Animal::Tiger};
    return animals[n % 5];
}

void makeMenuAnimals(Output& out) {
    for (int n = 0; n <= 4; ++n)
        makeCharacterFile(out, menuAnimal(n), RigUse::Menu,
                          "Armatures/MainAnimal" + std::to_string(n) + ".csb");
}

}  // namespace assetgen
