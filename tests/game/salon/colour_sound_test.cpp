// The colour bottle's end sound: one of six, changing from visit to visit, in the same order
// on every standard library.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "salon/salon_data_contract.h"
#include "salon/salon_scene.h"

namespace {

TEST(ColourEndSound, VisitAfterVisitEverySoundComesUp) {
    std::set<int> heard;
    for (int visit = 0; visit < 60; ++visit) {
        const int n = salon::nextColourEndSound();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, salon_names::kColourEndSounds);
        heard.insert(n);
    }
    EXPECT_EQ(heard.size(), static_cast<size_t>(salon_names::kColourEndSounds));
}

// The sounds a fresh game plays visit after visit: what std::uniform_int_distribution over
// std::minstd_rand gave with the desktop's standard library, which recorded sessions hold.
TEST(ColourEndSound, AFreshGamePlaysTheSameSequenceEverywhere) {
    std::uint32_t state = 1;
    std::vector<int> played;
    for (int visit = 0; visit < 16; ++visit) played.push_back(salon::pickColourEndSound(state));
    EXPECT_EQ(played, (std::vector<int>{0, 0, 3, 5, 5, 1, 3, 2, 1, 4, 0, 3, 3, 4, 3, 3}));
}

}  // namespace
