/*
 * Checks the node tree without a stage: geometry first, then ordering, lookup, lifetime and the
 * limits on what may be added or set. The geometry tests share one rig of a turned and stretched
 * parent and child, and compare its conversions with points worked out by hand in both directions.
 * The tree tests build their own small trees and read the children back.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"

namespace loom {
namespace {

// Quarter turns in floating point leave tiny remainders instead of exact zeros, hence a tolerance
// and not equality.
void expectNear(Point want, Point got) {
    EXPECT_NEAR(want.x, got.x, 1e-3) << "x";
    EXPECT_NEAR(want.y, got.y, 1e-3) << "y";
}

void expectNear(Rect want, Rect got) {
    EXPECT_NEAR(want.minX(), got.minX(), 1e-3);
    EXPECT_NEAR(want.minY(), got.minY(), 1e-3);
    EXPECT_NEAR(want.size.width, got.size.width, 1e-3);
    EXPECT_NEAR(want.size.height, got.size.height, 1e-3);
}

// Parent at (100, 50) turned 90 degrees clockwise and stretched 2x along its own x; the
// child turned 90 degrees too, anchored in its middle and stretched 3x along its own x.
struct Rig {
    std::shared_ptr<Node> parent = std::make_shared<Node>();
    std::shared_ptr<Node> child = std::make_shared<Node>();
    Rig() {
        parent->setPosition(100, 50);
        parent->setRotation(90);
        parent->setScale(2, 1);
        child->setPosition(10, 20);
        child->setAnchor({0.5f, 0.5f});
        // With the anchor at one half, the fixed point of turn and stretch is (2, 1) in the
        // child's own space.
        child->setContentSize({4, 2});
        child->setRotation(90);
        child->setScale(3, 1);
        parent->add(child);
    }
};

// The box is in the parent's space, so the parent's own turn and stretch don't enter: the child's
// corners (0, 0) and (4, 2) land on (9, 26) and (11, 14).
TEST(NodeGeometry, BoundingBoxUnderRotationWithNonUniformScale) {
    Rig rig;
    // A quarter turn puts the 3x stretch on the parent's y axis: 2 wide, 12 high.
    expectNear(Rect(9, 14, 2, 12), rig.child->boundingBox());
}

TEST(NodeGeometry, PointsConvertThroughScaledRotatedParents) {
    Rig rig;
    // Local (0, 0) is (-2, -1) from the anchor, stretched to (-6, -1), turned to (-1, 6) and moved
    // to (9, 26) in the parent. There it is stretched to (18, 26), turned to (26, -18) and moved
    // to (126, 32).
    struct Case {
        Point local, world;
    } cases[] = {
        {{0, 0}, {126, 32}},
        {{4, 2}, {114, 28}},
        {{2, 1}, {120, 30}},  // the anchor sits on the child's position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.local.x << "," << c.local.y);
        expectNear(c.world, rig.child->toWorldSpace(c.local));
        expectNear(c.local, rig.child->toNodeSpace(c.world));
    }
}

TEST(NodeGeometry, ScaleZeroGivesEmptyBoxAndFiniteConversions) {
    Rig rig;
    rig.child->setScale(0);
    Rect box = rig.child->boundingBox();
    EXPECT_TRUE(box.empty());
    EXPECT_EQ(0, box.size.width);
    // A zero scale has no inverse, so no particular point is expected, only one without infinities
    // or NaN.
    Point p = rig.child->toNodeSpace({500, 500});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(NodeTree, LocalZKeepsArrivalOrderAndMovesOnChange) {
    auto root = std::make_shared<Node>();
    auto make = [&](const char* name, int z) {
        auto n = std::make_shared<Node>();
        n->setName(name);
        root->add(n, z);
        return n;
    };
    make("a", 1);
    auto b = make("b", 0);
    make("c", 1);
    make("d", -1);
    auto names = [&] {
        std::string s;
        for (auto& c : root->children()) s += c->name();
        return s;
    };
    // Lower z comes first, and equal z keeps the order of adding: a stays before c.
    EXPECT_EQ("dbac", names());
    b->setLocalZ(1);  // behind the others of z 1 already there
    EXPECT_EQ("dacb", names());
}

TEST(NodeTree, LookupByNameAndPath) {
    auto root = std::make_shared<Node>();
    auto bone = std::make_shared<Node>();
    bone->setName("MainBone");
    auto face = std::make_shared<Node>();
    face->setName("faceBone");
    auto len = std::make_shared<Node>();
    len->setName("len");
    face->add(len);
    bone->add(face);
    root->add(bone);
    EXPECT_EQ(bone.get(), root->child("MainBone"));
    EXPECT_EQ(nullptr, root->child("faceBone"));  // children only
    // Each step of a path looks among the direct children of the node found before, starting below
    // root.
    EXPECT_EQ(len.get(), root->findPath("MainBone/faceBone/len"));
    EXPECT_EQ(nullptr, root->findPath("MainBone/len"));
    EXPECT_EQ(nullptr, root->findPath("MainBone/faceBone/len/more"));
}

TEST(NodeTree, WeakNodeTellsWhetherTheNodeExists) {
    auto root = std::make_shared<Node>();
    auto kid = std::make_shared<Node>();
    root->add(kid);
    NodeRef ref(kid.get());
    // The parent now holds the last reference, so removing the children destroys the node.
    kid.reset();
    EXPECT_TRUE(ref.alive());
    root->removeAllChildren();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(nullptr, ref.get());

    Node unowned;  // not held by a shared_ptr: nothing to watch
    EXPECT_FALSE(NodeRef(&unowned).alive());
}

TEST(NodeTree, ANodeCannotBecomeItsOwnDescendant) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->add(b);
    // Parents own their children through shared pointers, so a loop would never be freed. Both bad
    // adds must leave the tree as it was.
    b->add(a);
    a->add(a);
    EXPECT_EQ(nullptr, a->parent());
    EXPECT_EQ(1u, a->children().size());
    EXPECT_TRUE(b->children().empty());
}

TEST(NodeTree, OpacityIsClamped) {
    Node n;
    // Clamping differs from wrapping to a byte, which would turn 300 into 44 and -4 into 252.
    n.setOpacity(300);
    EXPECT_EQ(255, n.opacity());
    n.setOpacity(-4);
    EXPECT_EQ(0, n.opacity());
}

}  // namespace
}  // namespace loom
