#include "platform/base/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Within a few units in the last place of the C library's answer, over several turns.
TEST(PortableMath, AgreesWithTheCLibraryToTheLastPlaces) {
    for (int i = -4000; i <= 4000; ++i) {
        const double x = i * 0.00731;  // about -29 to 29 radians, off every round angle
        EXPECT_NEAR(loom::portableSin(x), std::sin(x), 4e-16) << "sin " << x;
        EXPECT_NEAR(loom::portableCos(x), std::cos(x), 4e-16) << "cos " << x;
        const auto xf = static_cast<float>(x);
        EXPECT_NEAR(loom::portableSin(xf), std::sin(xf), 1.2e-7f) << "sinf " << xf;
        EXPECT_NEAR(loom::portableCos(xf), std::cos(xf), 1.2e-7f) << "cosf " << xf;
    }
    EXPECT_EQ(loom::portableSin(0.0), 0.0);
    EXPECT_EQ(loom::portableCos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(loom::portableSin(INFINITY)));
    EXPECT_TRUE(std::isnan(loom::portableCos(NAN)));
}

// The very bits, as every processor and C library must give them; a target that rounds
// differently fails here first, before any frame does.
TEST(PortableMath, GivesTheseBitsEverywhere) {
    struct Case {
        double x;
        std::uint64_t sinBits, cosBits;
    } cases[] = {
        {0.5, 0x3FDEAEE8744B05F0, 0x3FEC1528065B7D50},
        {-2.39996322972865332, 0xBFE59D9DD253CC10, 0xBFE798869E0DE836},
        {7.0, 0x3FE50608C26D0A08, 0x3FE81FF79ED92017},
        {-0.0174532925, 0xBF91DF0B2B322A62, 0x3FEFFEC097F5BBC9},
    };
    for (const Case& c : cases) {
        const auto s = std::bit_cast<std::uint64_t>(loom::portableSin(c.x));
        const auto k = std::bit_cast<std::uint64_t>(loom::portableCos(c.x));
        EXPECT_EQ(s, c.sinBits) << "sin(" << c.x << ") = " << std::hexfloat
                                << loom::portableSin(c.x);
        EXPECT_EQ(k, c.cosBits) << "cos(" << c.x << ") = " << std::hexfloat
                                << loom::portableCos(c.x);
    }
}

}  // namespace
