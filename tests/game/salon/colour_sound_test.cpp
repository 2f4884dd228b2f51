// The colour bottle's end sound: one of six, changing from visit to visit.

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
