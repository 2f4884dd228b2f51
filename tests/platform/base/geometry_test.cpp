#include <gtest/gtest.h>

#include "platform/base/geometry.h"

namespace {

TEST(Rect, ContainsItsEdgesButAnEmptyRectangleContainsNothing) {
    loom::Rect button(100, 100, 80, 40);
    EXPECT_TRUE(button.contains({100, 100}));
    EXPECT_TRUE(button.contains({180, 140}));
    EXPECT_FALSE(button.contains({180.5f, 140}));
    // A node at scale 0 has a zero-sized box at its position: a tap right there misses.
    for (loom::Rect empty :
         {loom::Rect(140, 120, 0, 0), loom::Rect(140, 120, 0, 40), loom::Rect(140, 120, 80, 0)}) {
        EXPECT_FALSE(empty.contains({140, 120}));
    }
}

}  // namespace
