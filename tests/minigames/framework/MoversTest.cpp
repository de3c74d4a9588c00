#include "minigames/framework/Movers.h"

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/Paths.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void ExpectNear(const vec2& actual, const vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class Movers : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Piece = Make<CWidget>("Piece", m_Game);
        m_Plain = Make<CHierarchyObject2D>("Plain", m_Game);
        ASSERT_TRUE(m_Piece && m_Plain);
        m_Piece->ConnectTrigger("OnHide", Make<CLoggingAction>("Piece hidden"), "Note");
        TakeMinigameLog();
    }

    std::shared_ptr<CWidget> m_Piece;
    std::shared_ptr<CHierarchyObject2D> m_Plain;
};

// ---- paths ----

TEST(LinePath, WalksItsDisplacementInItsDurationAndAZeroPathTakesNoTime)
{
    const CLinePath path(2.0f, {30.0f, -40.0f});
    EXPECT_FLOAT_EQ(path.GetDuration(), 2.0f);
    ExpectNear(path.GetOffsetAt(1.0f), {15.0f, -20.0f});
    ExpectNear(GetPathDisplacement(path, 1.5f, 5.0f), {7.5f, -10.0f});
    ExpectNear(GetPathDisplacement(path, 3.0f, 5.0f), {0.0f, 0.0f});

    EXPECT_EQ(CLinePath(1.0f, {0.0f, 0.0f}).GetDuration(), 0.0f);
    // No time for a distance gives no path, never an endless speed.
    const CLinePath instant(0.0f, {10.0f, 0.0f});
    EXPECT_EQ(instant.GetDuration(), 0.0f);
    ExpectNear(instant.GetOffsetAt(1.0f), {0.0f, 0.0f});
}

// ---- faders ----

TEST_F(Movers, AFadeOutHidesAWidgetAtItsEndButOnlyRecoloursAPlainObject)
{
    CSimpleFader widget(m_Piece, false, 1.0f);
    CSimpleFader plain(m_Plain, false, 1.0f);
    for (CSimpleFader* fader : {&widget, &plain})
        fader->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 0.5f);
    EXPECT_TRUE(m_Piece->IsVisibleFlagSet());
    EXPECT_FALSE(widget.IsFinished());
    for (CSimpleFader* fader : {&widget, &plain})
        fader->Update(0.6f);
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(m_Plain->GetColor().a, 0.0f);
    EXPECT_FALSE(m_Piece->IsVisibleFlagSet());
    EXPECT_TRUE(m_Plain->IsVisibleFlagSet());
    EXPECT_TRUE(widget.IsFinished());
    widget.Finish();
    EXPECT_EQ(TakeMinigameLog(), Log{"Piece hidden"}) << "hidden once";
}

TEST_F(Movers, AFadeInNeverHidesAndAFadeWithoutTimeJumpsToItsEnd)
{
    CSimpleFader in(m_Piece, true, 0.0f);
    in.Update(0.0f);
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 1.0f);
    EXPECT_TRUE(in.IsFinished());

    CSimpleFader fromNothing(m_Piece, true, 2.0f);
    fromNothing.Update(0.5f);
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 0.25f);
    fromNothing.Finish();
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 1.0f);
    EXPECT_TRUE(m_Piece->IsVisibleFlagSet());
}

TEST_F(Movers, AFaderWithoutItsPieceIsFinished)
{
    CSimpleFader detached(m_Piece, false, 1.0f);
    detached.Detach();
    EXPECT_TRUE(detached.IsFinished());
    detached.Update(2.0f);
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 1.0f);

    CSimpleFader gone(Make<CWidget>("Gone"), false, 1.0f);
    m_Map->RemoveObject(gone.GetTarget());
    EXPECT_TRUE(gone.IsFinished());
}

// ---- rotators ----

TEST_F(Movers, ARotatorEndsExactlyOnItsAngleEvenWhenTheLastStepOvershoots)
{
    m_Plain->SetRotation(0.25f);
    CRotator rotator(m_Plain, -kHalfPi, 1.0f);
    for (int step = 0; step < 3; ++step) {
        rotator.Update(0.3f);
        EXPECT_FALSE(rotator.IsFinished());
    }
    EXPECT_NEAR(m_Plain->GetGlobalRotation(), 0.25f - 0.9f * kHalfPi, 1e-5f);
    rotator.Update(0.3f);
    EXPECT_TRUE(rotator.IsFinished());
    EXPECT_FLOAT_EQ(m_Plain->GetGlobalRotation(), 0.25f - kHalfPi);
    EXPECT_EQ(rotator.GetTarget(), nullptr) << "let go at its end";
}

TEST_F(Movers, ARotatorWhoseStepsAreTooSmallToTurnThePieceEndsInItsTime)
{
    // A turn of one step of the rotation's precision over seconds: each
    // frame's share of it adds nothing.
    const float start = 0.0349065959f;
    m_Plain->SetRotation(start);
    CRotator rotator(m_Plain, std::nextafter(start, 1.0f) - start, 3.0f);
    ASSERT_FALSE(rotator.IsFinished());
    for (int step = 0; step < 200 && !rotator.IsFinished(); ++step)
        rotator.Update(0.05f);
    EXPECT_TRUE(rotator.IsFinished());
    EXPECT_EQ(m_Plain->GetGlobalRotation(), std::nextafter(start, 1.0f));
}

TEST_F(Movers, TheRotatorAddsTheAngleToTheGlobalRotation)
{
    m_Game->SetRotation(1.0f);
    m_Plain->SetRotation(0.5f);
    CRotator rotator(m_Plain, 0.5f, 2.0f);
    rotator.Finish();
    EXPECT_FLOAT_EQ(m_Plain->GetGlobalRotation(), 2.0f);
    EXPECT_FLOAT_EQ(m_Plain->GetRotation(), 1.0f);
}

TEST_F(Movers, ARotatorOfNoAngleIsFinishedAtOnceAndOneOfNoTimeWithinItsFirstStep)
{
    CRotator still(m_Plain, 0.0f, 1.0f);
    EXPECT_TRUE(still.IsFinished());
    still.Update(0.5f);
    EXPECT_EQ(m_Plain->GetGlobalRotation(), 0.0f);

    CRotator instant(m_Plain, 1.0f, 0.0f);
    instant.Update(0.016f);
    EXPECT_TRUE(instant.IsFinished());
    EXPECT_FLOAT_EQ(m_Plain->GetGlobalRotation(), 1.0f);

    CRotator orphan(nullptr, 1.0f, 1.0f);
    EXPECT_TRUE(orphan.IsFinished());
}

// ---- path walkers ----

TEST_F(Movers, OneUpdateWalksSeveralPathsAndDropsTheTimeLeftOver)
{
    m_Plain->SetPosition({10.0f, 10.0f});
    CPathWalker walker(m_Plain);
    walker.AddPath(CLinePath(0.5f, {100.0f, 0.0f}));
    walker.AddPath(CLinePath(0.5f, {0.0f, 50.0f}));
    walker.AddPath(CLinePath(1.0f, {0.0f, 0.0f}));
    EXPECT_EQ(walker.GetPathCount(), 2u) << "a path of no length is left out";
    walker.Update(1.2f);
    EXPECT_TRUE(walker.IsFinished());
    ExpectNear(m_Plain->GetPosition(), {110.0f, 60.0f});
}

TEST_F(Movers, TheRestOfAStepGoesOnToTheNextPath)
{
    CPathWalker walker(m_Plain);
    walker.AddPath(CLinePath(0.5f, {100.0f, 0.0f}));
    walker.AddPath(CLinePath(1.0f, {0.0f, 100.0f}));
    walker.Update(0.3f);
    ExpectNear(m_Plain->GetPosition(), {60.0f, 0.0f});
    walker.Update(0.3f);
    ExpectNear(m_Plain->GetPosition(), {100.0f, 10.0f});
    EXPECT_EQ(walker.GetPathCount(), 1u);
    walker.Update(0.0f);
    walker.Update(-1.0f);
    ExpectNear(m_Plain->GetPosition(), {100.0f, 10.0f});
}

TEST_F(Movers, TheFinalPositionCountsWhatIsStillToComeInTheParentsSpace)
{
    m_Game->SetPosition({200.0f, 100.0f});
    CPathWalker walker(m_Plain);
    walker.AddPath(CLinePath(1.0f, {100.0f, 0.0f}));
    walker.Update(0.5f);
    const vec2 now = m_Plain->GetGlobalPosition();
    ExpectNear(walker.GetFinalGlobalPosition(), now + vec2{50.0f, 0.0f});
    ExpectNear(walker.GetFinalPosition(), {100.0f, 0.0f});

    // Under a turned and scaled parent a step in the parent's space is
    // another step on screen.
    m_Game->SetRotation(kHalfPi);
    m_Game->SetScale({2.0f, 2.0f});
    const vec2 expected = m_Plain->GetGlobalPosition() + m_Plain->ParentToGlobalVector({50.0f, 0.0f});
    ExpectNear(walker.GetFinalGlobalPosition(), expected);
    walker.Finish();
    ExpectNear(m_Plain->GetGlobalPosition(), expected);

    CPathWalker orphan(nullptr);
    ExpectNear(orphan.GetFinalGlobalPosition(), {0.0f, 0.0f});
}

TEST_F(Movers, AWalkerWhosePieceIsGoneStillWalksItsQueue)
{
    CPathWalker walker(m_Plain);
    walker.AddPath(CLinePath(1.0f, {100.0f, 0.0f}));
    walker.Detach();
    walker.Update(0.5f);
    EXPECT_FALSE(walker.IsFinished());
    walker.Update(0.5f);
    EXPECT_TRUE(walker.IsFinished());
    ExpectNear(m_Plain->GetPosition(), {0.0f, 0.0f});
}

// ---- the minigame's pending movers ----

TEST_F(Movers, AStartDelayHoldsTheMoverBackAndHandsItOnlyTheTimeAfterIt)
{
    struct SCase
    {
        float delay;
        float frame;
        std::vector<float> walked;
    };
    // The path walks 10 units a second: its position tells the time it got.
    const SCase cases[] = {
        {0.3f, 0.2f, {0.0f, 1.0f, 3.0f}},
        {0.2f, 0.2f, {0.0f, 2.0f, 4.0f}},
        {0.0f, 0.2f, {2.0f, 4.0f, 6.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.delay);
        m_Plain->SetPosition({0.0f, 0.0f});
        m_Game->MoveObjectAlongPath(m_Plain, CLinePath(10.0f, {100.0f, 0.0f}), c.delay);
        for (float walked : c.walked) {
            m_Game->Update(c.frame);
            EXPECT_NEAR(m_Plain->GetPosition().x, walked, 1e-3f);
        }
        m_Game->FinishAnimations();
    }
}

TEST_F(Movers, FinishedMoversLeaveTheListAndThoseBehindThemStillMoveInTheSameFrame)
{
    m_Game->RotateObject(m_Plain, 0.0f, 1.0f, 0.0f);
    m_Game->FadeObject(m_Piece, true, 0.5f, 0.0f);
    m_Game->MoveObject(m_Plain, {10.0f, 0.0f}, 1.0f);
    m_Game->Update(0.5f);
    EXPECT_EQ(m_Game->GetPendingMoverCount(), 1u);
    EXPECT_FLOAT_EQ(m_Piece->GetColor().a, 1.0f);
    ExpectNear(m_Plain->GetPosition(), {5.0f, 0.0f});
    float key = -1.0f;
    EXPECT_TRUE(m_Game->IsBusy(key));
    EXPECT_EQ(key, 0.0f);
    m_Game->Update(0.5f);
    EXPECT_TRUE(m_Game->HasNoPendingMovers());
    EXPECT_FALSE(m_Game->IsBusy(key));
}

TEST_F(Movers, FinishingTheAnimationsEndsThePendingMoversLastFirst)
{
    std::vector<std::shared_ptr<CWidget>> pieces;
    for (const char* name : {"First", "Second", "Third"}) {
        pieces.push_back(Make<CWidget>(name, m_Game));
        pieces.back()->ConnectTrigger("OnHide", Make<CLoggingAction>(std::string(name) + " hidden"), "Note");
        m_Game->FadeObject(pieces.back(), false, 1.0f, 0.5f);
    }
    m_Game->FinishAnimations();
    EXPECT_EQ(TakeMinigameLog(), (Log{"Third hidden", "Second hidden", "First hidden"}));
    EXPECT_TRUE(m_Game->HasNoPendingMovers());
    float key = 0.0f;
    EXPECT_FALSE(m_Game->IsBusy(key));
}

TEST_F(Movers, AMoverWhoseScriptsFinishEveryAnimationEndsTheFrameCleanly)
{
    // The fade's end hides the piece, whose "OnHide" finishes every animation
    // while the frame still walks its movers.
    m_Piece->ConnectTrigger("OnHide", m_Game, "FinishAll");
    m_Game->FadeObject(m_Piece, false, 0.1f, 0.0f);
    m_Game->MoveObject(m_Plain, {10.0f, 0.0f}, 1.0f);
    m_Game->Update(0.2f);
    EXPECT_TRUE(m_Game->HasNoPendingMovers());
    ExpectNear(m_Plain->GetPosition(), {10.0f, 0.0f});
}

TEST_F(Movers, MovingWithoutTimeIsImmediateAndHandsNoWalkerBack)
{
    EXPECT_EQ(m_Game->MoveObject(m_Plain, {30.0f, 40.0f}, 0.0f), nullptr);
    ExpectNear(m_Plain->GetPosition(), {30.0f, 40.0f});
    EXPECT_EQ(m_Game->MoveObjectGlobal(m_Plain, {5.0f, 6.0f}, -1.0f), nullptr);
    ExpectNear(m_Plain->GetGlobalPosition(), {5.0f, 6.0f});
    EXPECT_EQ(m_Game->MoveObject(nullptr, {1.0f, 1.0f}, 1.0f), nullptr);
    EXPECT_TRUE(m_Game->HasNoPendingMovers());
}

TEST_F(Movers, AGlobalMoveArrivesAtItsPointUnderAnyParent)
{
    m_Game->SetPosition({100.0f, 0.0f});
    auto group = Make<CHierarchyObject2D>("Group", m_Game);
    group->SetRotation(kHalfPi);
    group->SetScale({2.0f, 2.0f});
    auto piece = Make<CHierarchyObject2D>("Nested", group);
    auto walker = m_Game->MoveObjectGlobal(piece, {300.0f, 250.0f}, 1.0f);
    ASSERT_TRUE(walker);
    ExpectNear(walker->GetFinalGlobalPosition(), {300.0f, 250.0f});
    m_Game->Update(1.0f);
    ExpectNear(piece->GetGlobalPosition(), {300.0f, 250.0f});
    EXPECT_TRUE(m_Game->HasNoPendingMovers());
}

} // namespace
} // namespace Kelvo::test
