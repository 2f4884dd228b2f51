/*
 * Builds four scene files and writes them into one folder: a character, a background, a photo
 * frame and the animal file, which embeds the first two by file name. The names that differ from
 * animal to animal come from the AnimalTable; places the tests must touch come from FixtureLayout.
 * In the animal file the buttons and grids share one frame axis. Position keys say where each
 * stands at a given frame, and the named animations are ranges cut from that axis, so keys and
 * ranges have to be built from the same frame constants.
 */
#include "game/salon/salon_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "scenekit/scenekit.h"

namespace salontest {
namespace {

using salon::HairRole;
using scenekit::NodeBuilder;
using scenekit::Prop;
using scenekit::SceneBuilder;
using scenekit::xy;

// Frames of the animal file's timeline (60 a second), in the order the salon plays them, so
// that every track holds the right value whatever animation is showing.
constexpr int kSet1In = 60, kSet1Out = 80, kSet1Gone = 120;
constexpr int kSet2In = 180, kSet2Out = 200, kSet2Gone = 240;
// The two grids change places in one range: the style grid leaves from 340 to 360 while the colour
// grid comes in over the same 20 frames.
constexpr int kSet3In = 300, kStyleIn = 340, kColourIn = 360, kColourGone = 380;
constexpr int kTail = 400;
constexpr float kGridOff = -2000;

// Walks (and makes) the plain nodes of PATH below FROM.
NodeBuilder& ensure(NodeBuilder& from, std::string_view path) {
    // Takes one name off the front of the path at each turn and reuses a node that is already
    // there, so two paths with a common start share their parents. For "a/b", "a" is found or made
    // first, then "b" below it. An empty path gives back the starting node.
    NodeBuilder* at = &from;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        NodeBuilder* next = at->find(name);
        at = next ? next : &at->node(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return *at;
}

// A role without a case of its own starts clear, so a new role that has to be seen from the start
// needs a case here.
int startOpacity(HairRole role) {
    switch (role) {
        case HairRole::RoughA:
        case HairRole::RoughB:
        case HairRole::RoughC:
        case HairRole::Cut:
        case HairRole::Style:
            return 255;
        default:
            return 0;
    }
}

// Returns void because ASSERT_TRUE may only stand in a void function. It leaves this function
// alone on failure, and the other files are still written.
void writeCharacter(const salon::AnimalTable& t, const std::string& dir) {
    SceneBuilder b;
    NodeBuilder& root = b.root("root").size(300, 300);
    const std::string lens = t.eyeLensPath;
    // The part before the last slash becomes plain nodes and the part after it the sprite, so the
    // table's path needs at least one slash.
    const size_t cut = lens.rfind('/');
    ensure(root, lens.substr(0, cut)).sprite(lens.substr(cut + 1), "").size(12, 12).at(0, 40);
    NodeBuilder& hair = ensure(root, t.hairBonePath);
    // Stays null for an animal without a back hair bone. A table that puts a layer on any bone but
    // the front one must therefore name the back bone, as the loop below dereferences this
    // pointer.
    NodeBuilder* backHair = t.backHairBoneName ? &hair.node(t.backHairBoneName) : nullptr;
    for (const salon::HairLayerPath& l : t.layers) {
        NodeBuilder& bone = l.bone == salon::HairBone::Front ? hair : *backHair;
        NodeBuilder& layer = bone.sprite(l.name, "").size(180, 120).opacity(startOpacity(l.role));
        // The style layer is opaque from the start and is held back by its visibility instead, so
        // showing it takes no fade.
        if (l.role == HairRole::Style) layer.visible(false);
    }
    b.animation("Breathing", 0, 60)
        .key("MainBone", Prop::Rotation, 0, 0)
        .key("MainBone", Prop::Rotation, 30, 2)
        .key("MainBone", Prop::Rotation, 60, 0);
    b.animation("MainAni", 60, 90);
    b.animation("hairAni", 90, 120);
    b.animation("hairEmpty", 120, 130);
    ASSERT_TRUE(b.write(dir + "/" + t.characterFile));
}

void writeBackground(const salon::AnimalTable& t, const std::string& dir) {
    SceneBuilder b;
    b.root("root").size(960, 640).node("room").size(960, 640);
    b.animation("Idle", 0, 10);
    ASSERT_TRUE(b.write(dir + "/" + t.backgroundFile));
}

void writePhotoFrame(const std::string& dir) {
    SceneBuilder b;
    NodeBuilder& frame = b.root("root").size(960, 640).node("frame");
    // With its middle at y -1000 and a height of 500, the frame's top edge lies at -750, well
    // below the screen. The "snap" keys bring it to (480, 320), the middle of the 960 by 640
    // design area.
    frame.at(480, -1000).anchor(0.5, 0.5).size(700, 500);
    frame.sprite("pic", "").size(600, 400).at(350, 260);
    frame.sprite("save", "").size(120, 60).at(250, 30);
    frame.sprite("cross", "").size(60, 60).at(680, 480);
    b.animation("snap", 0, 30)
        .key("frame", Prop::Position, 0, xy(480, -1000))
        .key("frame", Prop::Position, 30, xy(480, 320));
    // Starts from the place where "snap" ended, so the frame rests between frames 30 and 40 and
    // neither range shows a part of the other's move.
    b.animation("snapOut", 40, 70)
        .key("frame", Prop::Position, 40, xy(480, 320))
        .key("frame", Prop::Position, 70, xy(480, -1000));
    ASSERT_TRUE(b.write(dir + "/snapShot.csb"));
}

// Moves the whole grid as one node: it arrives during the 20 frames before IN and leaves during
// the 20 before OUT. For the style grid, IN 340 and OUT 360 give a way in from 320 to 340 and a
// way out from 340 to 360, with the two middle keys both on frame 340.
void writeGrid(SceneBuilder& b, NodeBuilder& root, const char* name, int in, int out) {
    NodeBuilder& grid = root.node(name).at(0, kGridOff);
    for (int k = 0; k < 12; ++k) {
        NodeBuilder& item = grid.sprite("item" + std::to_string(k), "").size(100, 100);
        item.at(FixtureLayout::itemX(k), FixtureLayout::kItemRowY);
        // Items 6 to 11 share their places with 0 to 5, so the second page starts hidden;
        // otherwise two items would lie under one touch.
        if (k >= 6) item.visible(false);
    }
    grid.sprite("girdbtn0", "")
        .size(60, 60)
        .at(FixtureLayout::kPageButton0.x, FixtureLayout::kPageButton0.y);
    grid.sprite("girdbtn1", "")
        .size(60, 60)
        .at(FixtureLayout::kPageButton1.x, FixtureLayout::kPageButton1.y);
    b.key(name, Prop::Position, in - 20, xy(0, kGridOff));
    b.key(name, Prop::Position, in, xy(0, 0));
    b.key(name, Prop::Position, out - 20, xy(0, 0));
    b.key(name, Prop::Position, out, xy(0, kGridOff));
}

void writeAnimal(const salon::AnimalTable& t, const std::string& dir) {
    using L = FixtureLayout;
    SceneBuilder b;
    NodeBuilder& root = b.root("root").size(960, 640);
    root.embed("BackBg", t.backgroundFile).at(0, 0);
    root.embed("Ch", t.characterFile).at(480, 200).anchor(0.5, 0.5);
    root.sprite("apppromotionbtn", "").size(60, 60).at(L::kAppPromotion.x, L::kAppPromotion.y);
    NodeBuilder& bar = root.node("bar").at(330, 620).size(300, 20).visible(false);
    // Anchored at its left edge with a horizontal scale of 0, the filling starts empty and grows
    // to the right as the scale rises.
    bar.sprite("inner", "").size(300, 20).anchor(0, 0.5).at(0, 10).scale(0, 1);
    root.node("dummy").size(L::kHeadSide, L::kHeadSide).anchor(0.5, 0.5).at(L::kHead.x, L::kHead.y);
    root.emitter("ApplyStar", "particles/DressUpEnd.plist").at(480, 400);
    NodeBuilder& pic = root.node("Pic").at(860, 450).size(150, 150).anchor(0.5, 0.5).visible(false);
    pic.sprite("inner", "").size(150, 150).at(75, 75);
    for (int i = 0; i < 12; ++i) {
        const std::string name = "btn" + std::to_string(i);
        NodeBuilder& btn = root.sprite(name, "").size(L::kButtonSide, L::kButtonSide);
        btn.at(L::buttonX(i), L::kOffScreenY);
        if (i == 0 || i == 1 || i == 3 || i == 4 || i == 7 || i == 11)
            btn.sprite("drop", "").size(20, 20).at(35, 0).visible(false);
        // Each set comes in and goes out; until then it waits below the screen.
        const auto on = xy(L::buttonX(i), L::kButtonRowY);
        const auto off = xy(L::buttonX(i), L::kOffScreenY);
        if (i < 5) {
            b.key(name, Prop::Position, 0, off).key(name, Prop::Position, kSet1In, on);
            b.key(name, Prop::Position, kSet1Out, on).key(name, Prop::Position, kSet1Gone, off);
        } else if (i < 10) {
            b.key(name, Prop::Position, kSet1Gone, off).key(name, Prop::Position, kSet2In, on);
            b.key(name, Prop::Position, kSet2Out, on).key(name, Prop::Position, kSet2Gone, off);
        } else {
            // The last set has no keys for leaving, so buttons 10 and 11 stay in their row from
            // frame 300 to the end.
            b.key(name, Prop::Position, kSet2Gone, off).key(name, Prop::Position, kSet3In, on);
        }
    }
    writeGrid(b, root, "Stylegrid", kStyleIn, kColourIn);
    writeGrid(b, root, "Colourgrid", kColourIn, kColourGone);

    b.animation("ButtonCome", 0, kSet1In);
    for (int i = 0; i < 5; ++i) {
        b.animation("btnAni" + std::to_string(i), kSet1In, kSet1Out);
        // An empty range of one frame, taken where the set has just arrived, so playing it leaves
        // every button where it is.
        b.animation("btnEmpty" + std::to_string(i), kSet1In, kSet1In);
    }
    b.animation("RemoveButton", kSet1Out, kSet1Gone);
    b.animation("ButtonCome1", kSet1Gone, kSet2In);
    for (int i = 5; i < 10; ++i) {
        b.animation("btnAni" + std::to_string(i), kSet2In, kSet2Out);
        b.animation("btnEmpty" + std::to_string(i), kSet2In, kSet2In);
    }
    b.animation("HandShowerWorking", kSet2In, kSet2Out);
    // The range's name comes from the table, so the fixture answers to whichever name the animal's
    // own table gives.
    b.animation(t.scissorShow, kSet2In, kSet2Out);
    b.animation("StarnerWorking", kSet2In, kSet2Out);
    b.animation("RemoveButton1", kSet2Out, kSet2Gone);
    b.animation("ButtonCome2", kSet2Gone, kSet3In);
    b.animation("btnAni10", kSet3In, kSet3In + 20);
    // The start has to match the first key writeGrid sets for the style grid, 20 frames before
    // kStyleIn: 300 + 20 and 340 - 20 are both 320.
    b.animation("StyleGridCome", kSet3In + 20, kStyleIn);
    b.animation("StyleGridOut", kStyleIn, kColourIn);
    b.animation("ColourGridOut", kColourIn, kColourGone);
    b.animation("btnAni11", kColourGone, kTail);
    b.animation("btnEmpty11", kColourGone, kColourGone);
    ASSERT_TRUE(b.write(dir + "/" + t.animalFile));
}

}  // namespace

// Buttons 0 to 9 stand in two sets of five on the same places, 110 apart: button 7 is at 250 + 110
// * 2 = 470, just where button 2 was. The last two have places of their own.
float FixtureLayout::buttonX(int i) {
    if (i >= 10) return i == 10 ? 360 : 600;
    return 250 + 110 * (i % 5);
}

float FixtureLayout::itemX(int k) {
    return 160 + 120 * (k % 6);
}

void writeAnimalFixture(const salon::AnimalTable& table, const std::string& dir) {
    writeCharacter(table, dir);
    writeBackground(table, dir);
    writePhotoFrame(dir);
    writeAnimal(table, dir);
}

}  // namespace salontest
