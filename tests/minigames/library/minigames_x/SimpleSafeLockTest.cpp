// The simple safe dial, headless: a press, a turn in snapped steps in the
// required direction and a release enter one symbol; directions alternate,
// the first symbol's is judged against "FirstRotation", and only the first
// wrong symbol corrupts the sequence.
#include "minigames/library/minigames_x/SimpleSafeLock.h"

#include "tests/minigames/library/minigames_x/CipherFixture.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kLockStep = 0.62831855f;
const vec2 kLockCentre{300.0f, 300.0f};

class SimpleSafeLockTest : public CipherFixture
{
protected:
    void SetUp() override
    {
        CipherFixture::SetUp();
        m_Lock = Make<CSafeLock>("Lock", m_Scene);
        ASSERT_TRUE(m_Lock);
        m_Lock->SetPosition(kLockCentre);
        const int solution[] = {3, 1, 4, 1, 5};
        for (int i = 0; i < 5; ++i) {
            m_Labels.push_back(Make<CLabel>("Label" + std::to_string(i + 1), m_Scene));
            Refer(m_Lock, "Label" + std::to_string(i + 1), m_Labels.back());
            Set(m_Lock, "Solution" + std::to_string(i + 1), std::to_string(solution[i]));
        }
        Set(m_Lock, "Step sound", "click.snd");
        ListActions(m_Lock, {"OnCorrectSymbolSet", "OnIncorrectSymbolSet", "OnSequenceCompleted",
                             "OnSequenceCorrupted"});
        m_Lock->OnLoad();
        TakeMinigameLog();
    }
    void PointAt(float angle)
    {
        m_Input->pointer = kLockCentre + vec2{std::cos(angle), std::sin(angle)} * 80.0f;
    }
    // Presses on the rim, moves round by the angle (clockwise positive) a
    // frame per small move, and releases.
    void Turn(float angle)
    {
        float at = -1.0f;
        PointAt(at);
        m_Lock->OnMouseButtonDown(1);
        const int moves = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / 0.1f)));
        for (int i = 1; i <= moves; ++i) {
            PointAt(at + angle * static_cast<float>(i) / static_cast<float>(moves));
            m_Map->Update(0.02f);
        }
        m_Input->m_Released = {1};
        m_Map->Update(0.02f);
        m_Input->m_Released.clear();
    }
    size_t Count(const std::string& entry) const
    {
        const Log& log = MinigameLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }

    std::shared_ptr<CSafeLock> m_Lock;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
};

TEST_F(SimpleSafeLockTest, AlternatingTurnsToTheSolutionCompleteTheSequence)
{
    Turn(7.2f * kLockStep);
    EXPECT_EQ(m_Lock->GetDialPosition(), 7);
    EXPECT_NEAR(m_Lock->GetRotation(), 7.0f * kLockStep, 1e-4f) << "snapped per step";
    EXPECT_EQ(m_Labels[0]->GetText(), "R3");
    EXPECT_EQ(m_Lock->GetDirection(), 2) << "the next symbol turns the other way";
    Turn(-8.0f * kLockStep);
    EXPECT_EQ(m_Lock->GetDialPosition(), 9) << "counter-clockwise round past 0";
    Turn(7.0f * kLockStep);
    Turn(-7.0f * kLockStep);
    Turn(6.0f * kLockStep);
    EXPECT_EQ(Count("OnCorrectSymbolSet"), 5u);
    EXPECT_EQ(Count("OnSequenceCompleted"), 1u);
    EXPECT_EQ(Count("OnSequenceCorrupted"), 0u);
    std::vector<std::string> texts;
    for (const auto& label : m_Labels)
        texts.push_back(label->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"R3", "L1", "R4", "L1", "R5"}));

    TakeMinigameLog();
    Turn(0.0f);
    EXPECT_TRUE(MinigameLog().empty()) << "five symbols: releases enter nothing";
}

TEST_F(SimpleSafeLockTest, MovementAgainstTheRequiredDirectionLeavesTheDialStill)
{
    Turn(2.0f * kLockStep);
    const float rotation = m_Lock->GetRotation();
    PointAt(0.0f);
    m_Lock->OnMouseButtonDown(1);
    for (int i = 1; i <= 10; ++i) {
        PointAt(0.1f * static_cast<float>(i));
        m_Map->Update(0.02f);
    }
    EXPECT_EQ(m_Lock->GetRotation(), rotation) << "clockwise again is refused";
    for (int i = 9; i >= 4; --i) {
        PointAt(0.1f * static_cast<float>(i));
        m_Map->Update(0.02f);
    }
    EXPECT_LT(m_Lock->GetRotation(), rotation) << "turning back counter-clockwise works";
}

TEST_F(SimpleSafeLockTest, APressAndReleaseWithoutTurningEntersTheDigitCounterClockwise)
{
    Turn(0.0f);
    EXPECT_EQ(m_Labels[0]->GetText(), "L0");
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSequenceCorrupted", "OnIncorrectSymbolSet"}))
        << "the first symbol goes clockwise";
    EXPECT_EQ(m_Lock->GetDirection(), 1);
}

TEST_F(SimpleSafeLockTest, OnlyTheFirstWrongSymbolCorruptsTheSequence)
{
    Turn(7.0f * kLockStep);
    Turn(-1.0f * kLockStep);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolSet", "OnSequenceCorrupted", "OnIncorrectSymbolSet"}))
        << "R3, then L2";
    Turn(-2.0f * kLockStep);
    Turn(-1.0f * kLockStep);
    Turn(-1.0f * kLockStep);
    EXPECT_EQ(Count("OnSequenceCorrupted"), 0u);
    EXPECT_EQ(Count("OnIncorrectSymbolSet"), 3u);
    EXPECT_EQ(Count("OnSequenceCompleted"), 0u);
    EXPECT_TRUE(m_Lock->IsCorrupted());

    m_Lock->Reset();
    EXPECT_EQ(m_Lock->GetRotation(), 0.0f);
    EXPECT_EQ(m_Lock->GetEnteredCount(), 0);
    EXPECT_FALSE(m_Lock->IsCorrupted());
    EXPECT_EQ(m_Labels[0]->GetText(), "");
}

// The entered code is stored: a stored count outside the labels loads
// within them, and an unknown direction as none chosen yet.
TEST_F(SimpleSafeLockTest, AStoredCountOutsideTheLabelsLoadsWithinThem)
{
    for (const char* count : {"-4", "9"}) {
        SCOPED_TRACE(count);
        m_Lock->Reset();
        Set(m_Lock, "Entered Count", count);
        Set(m_Lock, "Direction", "7");
        m_Lock->OnLoad();
        TakeMinigameLog();
        Turn(7.0f * kLockStep);
        const bool full = std::string(count) == "9";
        EXPECT_EQ(m_Lock->GetEnteredCount(), full ? 5 : 1);
        EXPECT_EQ(m_Labels[0]->GetText(), full ? "" : "R3");
        EXPECT_EQ(TakeMinigameLog(), full ? Log{} : Log{"OnCorrectSymbolSet"}) << "a full code takes no more";
    }
}

// A stored rotation too large for a float to change by a turn still loads
// at the position its remainder of a turn shows.
TEST_F(SimpleSafeLockTest, AHugeStoredRotationLoadsAtThePositionItsRemainderShows)
{
    const std::pair<float, int32_t> cases[] = {{1e20f, 7}, {-1e20f, 3}, {3e38f, 0}};
    for (const auto& [rotation, position] : cases) {
        m_Lock->SetRotation(rotation);
        m_Lock->OnLoad();
        EXPECT_EQ(m_Lock->GetDialPosition(), position) << rotation;
    }
}

TEST_F(SimpleSafeLockTest, TheSnapTakesTheNearestPositionWithoutWrappingAndTicksOnChange)
{
    Turn(0.4f * kLockStep);
    EXPECT_EQ(m_Lock->GetDialPosition(), 0);
    EXPECT_TRUE(m_SoundManager->m_Calls.empty());
    Turn(-9.6f * kLockStep);
    EXPECT_EQ(m_Lock->GetDialPosition(), 0) << "a whole turn back to 0.4 steps";
    EXPECT_EQ(std::count(m_SoundManager->m_Calls.begin(), m_SoundManager->m_Calls.end(), "play(click.snd)"), 10);
    m_SoundManager->m_Calls.clear();
    Turn(9.3f * kLockStep);
    EXPECT_EQ(m_Lock->GetDialPosition(), 9) << "just under a full turn stays at 9";
}

} // namespace
} // namespace Kelvo::test
