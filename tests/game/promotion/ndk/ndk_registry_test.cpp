// The registry's own bookkeeping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/promotion/ndk/bridge_fixture.h"

namespace {

using tuft_test::BridgeTest;

// Lists the entries in registry order, which matters because the first match answers a message.
std::vector<std::string> names(const NDKHelper& bridge) {
    std::vector<std::string> out;
    for (const auto& n : bridge.selectorList()) out.push_back(n.getGroup() + "/" + n.getName());
    return out;
}

TEST_F(BridgeTest, RemovingAGroupKeepsEveryOtherEntryInOrder) {
    for (auto [g, n] :
         {std::pair{"A", "1"}, {"B", "1"}, {"A", "2"}, {"C", "1"}, {"A", "3"}, {"B", "2"}}) {
        record(g, n);
    }
    // Group A sits at places 0, 2 and 4, so entries are taken from the front and from between
    // others that must not change order.
    bridge().RemoveSelectorsInGroup("A");
    EXPECT_EQ(names(bridge()), (std::vector<std::string>{"B/1", "C/1", "B/2"}));
    bridge().RemoveSelectorsInGroup("missing");
    EXPECT_EQ(names(bridge()).size(), 3u);
}

TEST_F(BridgeTest, RemoveAtIndexMovesTheLastEntryIntoThePlace) {
    for (const char* n : {"a", "b", "c", "d"}) record("g", n);
    // Of a, b, c, d the last one, d, fills place 0, so order is not kept here as it is when a
    // group is removed.
    bridge().RemoveAtIndex(0);
    EXPECT_EQ(names(bridge()), (std::vector<std::string>{"g/d", "g/b", "g/c"}));
    // Place 2 is now the last, so nothing has to move.
    bridge().RemoveAtIndex(2);
    EXPECT_EQ(names(bridge()), (std::vector<std::string>{"g/d", "g/b"}));
    bridge().RemoveAtIndex(2);
    EXPECT_EQ(names(bridge()).size(), 2u) << "an index past the end changes nothing";
    EXPECT_TRUE(trace.logged("no registry entry 2"));
}

}  // namespace
