// What both safe dials turn by: the pointer's turn about the dial's centre.
#include "minigames/library/minigames_x/SafeDial.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

TEST(SafeDialAngles, APointerTurnIsClockwisePositiveAcrossTheCut)
{
    const vec2 centre{10.0f, 10.0f};
    EXPECT_NEAR(PointerTurnAbout(centre, {20.0f, 10.0f}, {10.0f, 20.0f}), 1.5707964f, 1e-5f) << "right to below";
    EXPECT_NEAR(PointerTurnAbout(centre, {0.0f, 10.1f}, {0.0f, 9.9f}), 0.02f, 1e-3f) << "left, upwards";
    EXPECT_NEAR(PointerTurnAbout(centre, {0.0f, 9.9f}, {0.0f, 10.1f}), -0.02f, 1e-3f);
}

} // namespace
} // namespace Kelvo::test
