// Whole visits of each salon, played the way a finger plays them.

#include <gtest/gtest.h>

#include "game/salon/salon_rig.h"
#include "salon/salon_scenes.h"

namespace salontest {
namespace {

TEST(SalonSmoke, ToolBarArrives) {
    SalonRig rig(salon::catTable());
    ASSERT_NE(rig.salon(), nullptr);
    rig.waitForTool(0);
    EXPECT_EQ(rig.playStage(0), 241);
}

}  // namespace
}  // namespace salontest
