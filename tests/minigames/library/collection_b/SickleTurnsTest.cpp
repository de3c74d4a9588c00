// Sickles under the pointer: the sweep's angle round an image, the turn a
// sweep gives (the short way round, clockwise positive), the one way a
// sickle may turn, the dock at a share of the final angle, the image at its
// final angle, and a grip's image found by its position.
#include "minigames/library/collection_b/SickleTurns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kSweepPi = 3.1415927f;

TEST(SickleTurns, TheSweepAngleCountsCounterClockwiseOnScreenFromTheRight)
{
    const vec2 pivot(100.0f, 100.0f);
    struct SCase
    {
        vec2 point;
        float angle;
    };
    // Screen y grows downwards: a point above the pivot stands at a quarter turn.
    for (const SCase& c : {SCase{{150.0f, 100.0f}, 0.0f}, SCase{{100.0f, 40.0f}, kSweepPi / 2.0f},
                           SCase{{20.0f, 100.0f}, kSweepPi}, SCase{{100.0f, 130.0f}, 3.0f * kSweepPi / 2.0f},
                           SCase{{110.0f, 90.0f}, kSweepPi / 4.0f}}) {
        const float angle = SweepAngle(c.point, pivot);
        EXPECT_NEAR(angle, c.angle, 1e-5f) << c.point.x << "," << c.point.y;
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 2.0f * kSweepPi);
    }
    EXPECT_EQ(SweepAngle(pivot, pivot), 0.0f) << "the pivot itself";
}

TEST(SickleTurns, ASweepTurnsTheShortWayRoundAndClockwiseIsPositive)
{
    struct SCase
    {
        float now;
        float start;
        float turn;
    };
    for (const SCase& c : {SCase{1.0f, 0.5f, -0.5f}, SCase{0.5f, 1.0f, 0.5f},
                           // Across the angle 0: a small clockwise sweep, not most of a turn.
                           SCase{6.0f, 0.2f, 0.2f + (2.0f * kSweepPi - 6.0f)},
                           SCase{0.2f, 6.0f, -(0.2f + (2.0f * kSweepPi - 6.0f))},
                           SCase{2.0f, 2.0f, 0.0f}}) {
        EXPECT_NEAR(SweptTurn(c.now, c.start), c.turn, 1e-5f) << c.now << " from " << c.start;
    }
    for (float now = 0.0f; now < 2.0f * kSweepPi; now += 0.25f)
        for (float start = 0.0f; start < 2.0f * kSweepPi; start += 0.25f)
            EXPECT_LE(std::fabs(SweptTurn(now, start)), kSweepPi) << now << " from " << start;
}

TEST(SickleTurns, OnlyATurnTheFinalAnglesWayCountsAndItDocksAtTheShare)
{
    EXPECT_FALSE(TurnsAgainstFinal(0.3f, 2.0f));
    EXPECT_FALSE(TurnsAgainstFinal(-0.3f, -2.0f));
    EXPECT_TRUE(TurnsAgainstFinal(-0.3f, 2.0f));
    EXPECT_TRUE(TurnsAgainstFinal(0.3f, -2.0f));
    EXPECT_TRUE(TurnsAgainstFinal(0.0f, 2.0f)) << "no turn measures afresh";
    EXPECT_FALSE(TurnsAgainstFinal(0.0f, 0.0f));

    EXPECT_FALSE(TurnReachesDock(1.5f, 2.0f, 0.8f));
    EXPECT_TRUE(TurnReachesDock(1.6f, 2.0f, 0.8f)) << "exactly the share";
    EXPECT_TRUE(TurnReachesDock(-1.7f, -2.0f, 0.8f));
    EXPECT_TRUE(TurnReachesDock(0.0f, 0.0f, 0.8f)) << "a final angle of 0 docks at once";
}

TEST(SickleTurns, AnImageStandsAtItsFinalAngleFromThereOnEitherWayRound)
{
    struct SCase
    {
        float rotation;
        float finalAngle;
        float slack;
        bool there;
    };
    for (const SCase& c : {SCase{2.0f, 2.0f, 0.0f, true}, SCase{2.5f, 2.0f, 0.0f, true},
                           SCase{-2.0f, 2.0f, 0.0f, true}, SCase{1.99f, 2.0f, 0.0f, false},
                           SCase{1.99f, 2.0f, 0.02f, true}, SCase{1.97f, 2.0f, 0.02f, false},
                           SCase{0.0f, 0.0f, 0.0f, true}}) {
        EXPECT_EQ(StandsAtFinal(c.rotation, c.finalAngle, c.slack), c.there)
            << c.rotation << " for " << c.finalAngle << " slack " << c.slack;
    }
}

TEST(SickleTurns, AGripsImageIsTheOneAtItsPosition)
{
    using Piece = std::shared_ptr<int>;
    const std::vector<Piece> grips{std::make_shared<int>(0), std::make_shared<int>(1), std::make_shared<int>(2)};
    const std::vector<Piece> images{std::make_shared<int>(10), std::make_shared<int>(11)};
    EXPECT_EQ(SicklePosition(grips, grips[1]), 1u);
    EXPECT_EQ(SickleImageOf(grips, images, grips[1]), images[1]);
    EXPECT_EQ(SicklePosition(grips, Piece()), kNoSicklePosition);
    EXPECT_EQ(SicklePosition(grips, std::make_shared<int>(1)), kNoSicklePosition) << "that very grip only";
    EXPECT_FALSE(SickleImageOf(grips, images, grips[2])) << "a grip beyond the images";
    EXPECT_FALSE(SickleImageOf(grips, images, Piece()));
}

} // namespace
} // namespace Kelvo::test
