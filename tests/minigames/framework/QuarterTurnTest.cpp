// The eased quarter turn: one way on a click, either way to a chosen state,
// reduced below a full turn at its natural end only.
#include "minigames/framework/QuarterTurn.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

constexpr float kTurnQuarter = CQuarterTurn::kQuarterTurn;
constexpr float kTurnFull = CQuarterTurn::kFullTurn;

TEST(QuarterTurn, EasesInAndOutAndEndsAtTheNextState)
{
    CQuarterTurn turn;
    EXPECT_EQ(turn.StartNext(0.1f, 0, 0.1f), 1);
    float angle = 0.0f;
    EXPECT_FALSE(turn.Advance(0.05f, 0.5f, angle));
    const float early = angle - 0.1f;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.1f * kTurnQuarter) << "eased in: slower than even speed";
    EXPECT_FALSE(turn.Advance(0.2f, 0.5f, angle));
    EXPECT_NEAR(angle, 0.1f + kTurnQuarter / 2.0f, 1e-3f);
    EXPECT_TRUE(turn.Advance(0.25f, 0.5f, angle));
    EXPECT_FLOAT_EQ(angle, 0.1f + kTurnQuarter);
    EXPECT_FALSE(turn.IsTurning());
    EXPECT_FALSE(turn.Advance(0.1f, 0.5f, angle));
}

TEST(QuarterTurn, TheStateWrapsAndTheTurnKeepsGoingForward)
{
    CQuarterTurn turn;
    const float start = 3.0f * kTurnQuarter;
    EXPECT_EQ(turn.StartNext(start, 3, 0.0f), 0);
    EXPECT_FLOAT_EQ(turn.GetTargetAngle(), kTurnFull);
    float angle = 0.0f;
    EXPECT_TRUE(turn.Advance(1.0f, 0.5f, angle));
    EXPECT_NEAR(angle, 0.0f, 1e-6f) << "the natural end drops the full turn";

    EXPECT_EQ(turn.StartNext(start, 3, 0.0f), 0);
    EXPECT_TRUE(turn.Finish(angle));
    EXPECT_FLOAT_EQ(angle, kTurnFull) << "an early end keeps it";
    EXPECT_FALSE(turn.Finish(angle));
}

TEST(QuarterTurn, AChosenStateMayTurnBackAndNoDurationEndsAtOnce)
{
    CQuarterTurn turn;
    turn.StartTo(2.0f * kTurnQuarter, 0, 0.0f);
    float angle = 0.0f;
    EXPECT_FALSE(turn.Advance(0.25f, 0.5f, angle));
    EXPECT_NEAR(angle, kTurnQuarter, 1e-3f) << "half way back";
    turn.StartTo(0.0f, 2, 0.0f);
    EXPECT_TRUE(turn.Advance(0.0f, 0.0f, angle));
    EXPECT_FLOAT_EQ(angle, 2.0f * kTurnQuarter);
}

} // namespace
} // namespace Kelvo
