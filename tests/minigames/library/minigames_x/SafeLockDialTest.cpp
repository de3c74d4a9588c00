// The combination dial, headless: drags and rotation gestures snapped to
// digits and entered as symbols, the solution steps, corrupted and completed
// sequences, the lock after five symbols, the reset spin and the forced
// solution.
#include "minigames/library/minigames_x/SafeLockDial.h"

#include "tests/minigames/library/minigames_x/CipherFixture.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kDialStep = CNewSafeLockMinigame::kStep;
const vec2 kDialCentre{200.0f, 200.0f};

class SafeLockDialTest : public CipherFixture
{
protected:
    void SetUp() override
    {
        CipherFixture::SetUp();
        MakeDial({"L3", "R0", "L5", "R2", "L9"});
    }
    void MakeDial(const std::vector<std::string>& solutions)
    {
        m_Dial = Make<CNewSafeLockMinigame>("Dial", m_Scene);
        ASSERT_TRUE(m_Dial);
        m_Dial->SetPosition(kDialCentre);
        m_Labels.clear();
        for (int i = 0; i < 5; ++i) {
            m_Labels.push_back(Make<CLabel>("Label" + std::to_string(i + 1), m_Scene));
            Refer(m_Dial, "Label" + std::to_string(i + 1), m_Labels.back());
            Set(m_Dial, "Solution" + std::to_string(i + 1), solutions[static_cast<size_t>(i)]);
        }
        Set(m_Dial, "Step sound", "step.snd");
        Set(m_Dial, "Reset sound", "reset.snd");
        ListActions(m_Dial, {"OnCorrectSymbolSet", "OnIncorrectSymbolSet", "OnSequenceCompleted",
                             "OnWrongSequenceCompleted", "OnSequenceCorrupted", "OnClickWhenAllSet"});
        m_Dial->OnLoad();
        TakeMinigameLog();
    }
    static vec2 OnRim(float angle)
    {
        return kDialCentre + vec2{std::cos(angle), std::sin(angle)} * 100.0f;
    }
    // Drags the pointer round the rim by the angle (clockwise positive) in
    // small moves, releases and waits for the snap.
    void Drag(float angle)
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        float at = 0.3f;
        info.position = OnRim(at);
        m_Dial->HandleDragStart(info);
        const int moves = static_cast<int>(std::ceil(std::fabs(angle) / 0.2f));
        for (int i = 1; i <= moves; ++i) {
            info.position = OnRim(at + angle * static_cast<float>(i) / static_cast<float>(moves));
            m_Dial->HandleDragUpdate(info);
        }
        m_Dial->HandleDragEnd(info);
        Settle();
    }
    void Settle()
    {
        for (int frame = 0; frame < 100 && (m_Dial->IsSnapping() || m_Dial->IsResetting()); ++frame)
            m_Map->Update(0.05f);
        ASSERT_FALSE(m_Dial->IsSnapping());
    }
    size_t Count(const std::string& entry) const
    {
        const Log& log = MinigameLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }
    std::vector<std::string> LabelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& label : m_Labels)
            texts.push_back(label->GetText());
        return texts;
    }

    std::shared_ptr<CNewSafeLockMinigame> m_Dial;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
};

TEST_F(SafeLockDialTest, FiveTurnsToTheSolutionCompleteTheSequenceAndLockTheDial)
{
    Drag(-3.2f * kDialStep);
    EXPECT_EQ(m_Dial->GetCurrentStep(), 3);
    EXPECT_NEAR(m_Dial->GetRotation(), -3.0f * kDialStep, 1e-4f) << "snapped to the digit";
    Drag(2.8f * kDialStep);
    Drag(-5.0f * kDialStep);
    Drag(3.1f * kDialStep);
    Drag(-6.9f * kDialStep);
    EXPECT_EQ(m_Dial->GetCurrentStep(), 9);
    EXPECT_EQ(Count("OnCorrectSymbolSet"), 5u);
    EXPECT_EQ(Count("OnIncorrectSymbolSet"), 0u);
    EXPECT_EQ(Count("OnSequenceCompleted"), 1u);
    EXPECT_EQ(Count("OnSequenceCorrupted"), 0u);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"L3", "R0", "L5", "R2", "L9"}));
    EXPECT_TRUE(m_Dial->IsLocked());

    const float rotation = m_Dial->GetRotation();
    Drag(2.0f * kDialStep);
    EXPECT_EQ(m_Dial->GetRotation(), rotation) << "a locked dial refuses gestures";
    TakeMinigameLog();
    m_Dial->OnClick(CLICK_LEFT, kDialCentre);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnClickWhenAllSet"});

    m_Dial->Reset();
    EXPECT_TRUE(m_Dial->IsLocked()) << "a solved dial is not reset";
    EXPECT_FALSE(m_Dial->IsResetting());
}

TEST_F(SafeLockDialTest, AGestureUnderHalfAStepSnapsBackAndEntersNothing)
{
    Drag(-0.45f * kDialStep);
    EXPECT_NEAR(m_Dial->GetRotation(), 0.0f, 1e-5f);
    EXPECT_EQ(m_Dial->GetEnteredLength(), 0);
    Drag(0.2f * kDialStep);
    Drag(-0.2f * kDialStep);
    EXPECT_EQ(m_Dial->GetEnteredLength(), 0);
    EXPECT_TRUE(MinigameLog().empty());
}

TEST_F(SafeLockDialTest, AnExactHalfStepSnapsClockwise)
{
    m_Dial->SetRotation(-2.5f * kDialStep);
    SRotationGestureEventInfo rotation;
    m_Dial->HandleRotateStart(rotation);
    m_Dial->HandleRotateEnd(rotation);
    EXPECT_TRUE(m_Dial->IsSnapping());
    float busy = 0.0f;
    EXPECT_TRUE(m_Dial->IsBusy(busy));
    Settle();
    EXPECT_NEAR(m_Dial->GetRotation(), -2.0f * kDialStep, 1e-4f);
}

TEST_F(SafeLockDialTest, AWrongSymbolCorruptsTheSequenceOnceAndTheFifthCompletesItWrongly)
{
    Drag(-4.0f * kDialStep);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSequenceCorrupted", "OnIncorrectSymbolSet"}));
    Drag(4.0f * kDialStep);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnIncorrectSymbolSet"}) << "4 steps back where the solution has 3";
    Drag(-5.0f * kDialStep);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnCorrectSymbolSet"}) << "steps count from the digit entered before";
    Drag(3.0f * kDialStep);
    Drag(-7.0f * kDialStep);
    EXPECT_EQ(Count("OnSequenceCorrupted"), 0u);
    EXPECT_EQ(Count("OnWrongSequenceCompleted"), 1u);
    EXPECT_EQ(Count("OnSequenceCompleted"), 0u);
    EXPECT_TRUE(m_Dial->IsLocked());

    m_Dial->Reset();
    EXPECT_FALSE(m_Dial->IsLocked()) << "a wrong sequence may be reset";
    EXPECT_EQ(LabelTexts(), std::vector<std::string>(5));
}

TEST_F(SafeLockDialTest, SeveralStepsEnterOnlyTheFinalDigitAndTenStepsTheSameAgain)
{
    Drag(2.0f * kDialStep);
    EXPECT_EQ(m_Dial->GetCurrentStep(), 8);
    EXPECT_EQ(m_Labels[0]->GetText(), "R8");
    EXPECT_EQ(m_Dial->GetEnteredLength(), 1);

    SRotationGestureEventInfo rotation;
    m_Dial->HandleRotateStart(rotation);
    for (int i = 0; i < 20; ++i) {
        rotation.rotationChange = -kDialStep / 2.0f;
        m_Dial->HandleRotateUpdate(rotation);
    }
    m_Dial->HandleRotateEnd(rotation);
    Settle();
    EXPECT_EQ(m_Dial->GetCurrentStep(), 8);
    EXPECT_EQ(m_Labels[1]->GetText(), "L8");
}

TEST_F(SafeLockDialTest, TheSolutionStepsCountFromZeroAndSkipShortSolutions)
{
    EXPECT_EQ(m_Dial->GetSolutionStep(0), 3);
    EXPECT_EQ(m_Dial->GetSolutionStep(1), -3);
    EXPECT_EQ(m_Dial->GetSolutionStep(2), 5);
    EXPECT_EQ(m_Dial->GetSolutionStep(3), -3);
    EXPECT_EQ(m_Dial->GetSolutionStep(4), 7);

    StartOver();
    MakeDial({"R7", "L", "L7", "R7", "X4"});
    EXPECT_EQ(m_Dial->GetSolutionStep(0), -3);
    EXPECT_EQ(m_Dial->GetSolutionStep(1), 0);
    EXPECT_EQ(m_Dial->GetSolutionStep(2), 0) << "the same digit again in the L direction";
    EXPECT_EQ(m_Dial->GetSolutionStep(3), 0);
    EXPECT_EQ(m_Dial->GetSolutionStep(4), -3) << "any letter but L counts down";
}

TEST_F(SafeLockDialTest, ForceSolveEntersTheSolutionWithoutTurning)
{
    Drag(-1.0f * kDialStep);
    TakeMinigameLog();
    m_Dial->ForceSolve();
    EXPECT_EQ(Count("OnCorrectSymbolSet"), 5u);
    EXPECT_EQ(Count("OnSequenceCompleted"), 1u);
    EXPECT_EQ(m_Dial->GetCurrentStep(), 1);
    EXPECT_NEAR(m_Dial->GetRotation(), -kDialStep, 1e-4f);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"L3", "R0", "L5", "R2", "L9"}));
}

TEST_F(SafeLockDialTest, AResetSpinsBackTheShortWayWithItsSounds)
{
    Drag(-7.0f * kDialStep);
    m_SoundManager->m_Calls.clear();
    m_Dial->Reset();
    EXPECT_EQ(m_SoundManager->m_Calls, std::vector<std::string>{"play(reset.snd)"});
    EXPECT_EQ(m_Dial->GetCurrentStep(), 0);
    EXPECT_EQ(m_Dial->GetEnteredLength(), 0);
    EXPECT_EQ(m_Labels[0]->GetText(), "");
    m_Map->Update(0.1f);
    EXPECT_LT(m_Dial->GetRotation(), -7.0f * kDialStep - 0.3f) << "three steps on, not seven back";
    Settle();
    EXPECT_FALSE(m_Dial->IsResetting());
    EXPECT_EQ(m_Dial->GetRotation(), 0.0f);
    const size_t steps = static_cast<size_t>(
        std::count(m_SoundManager->m_Calls.begin(), m_SoundManager->m_Calls.end(), std::string("play(step.snd)")));
    EXPECT_GE(steps, 2u);

    Drag(-2.0f * kDialStep);
    m_Dial->Reset();
    m_Dial->FinishAnimations();
    EXPECT_FALSE(m_Dial->IsResetting());
    EXPECT_EQ(m_Dial->GetRotation(), 0.0f);
}

TEST_F(SafeLockDialTest, FinishingASnapStandsTheDialOnItsDigit)
{
    SDragGestureEventInfo info;
    info.position = OnRim(0.0f);
    m_Dial->HandleDragStart(info);
    info.position = OnRim(-1.3f * kDialStep);
    m_Dial->HandleDragUpdate(info);
    m_Dial->HandleDragEnd(info);
    m_Dial->FinishAnimations();
    EXPECT_FALSE(m_Dial->IsSnapping());
    EXPECT_NEAR(m_Dial->GetRotation(), -kDialStep, 1e-4f);
    EXPECT_EQ(m_Labels[0]->GetText(), "L1");
}

// The entered code is stored: a stored length outside the labels loads
// within them, and a stored digit off the dial as the digit it stands for.
TEST_F(SafeLockDialTest, AStoredLengthOutsideTheLabelsLoadsWithinThem)
{
    Set(m_Dial, "Entered Length", "-2");
    Set(m_Dial, "Current Step", "-7");
    m_Dial->OnLoad();
    EXPECT_EQ(m_Dial->GetCurrentStep(), 3);
    Drag(2.0f * kDialStep);
    EXPECT_EQ(m_Dial->GetEnteredLength(), 1);
    EXPECT_EQ(m_Labels[0]->GetText(), "R1");

    Set(m_Dial, "Entered Length", "12");
    m_Dial->OnLoad();
    TakeMinigameLog();
    Drag(2.0f * kDialStep);
    EXPECT_EQ(m_Dial->GetEnteredLength(), 5);
    EXPECT_TRUE(MinigameLog().empty()) << "a full code takes no more";
}

TEST_F(SafeLockDialTest, TheLabelFontsGetTheSymbolTexts)
{
    const std::string left = "Left Texts";
    SetLibraryField(m_Dial, "Text4", "KEY_L3", &left);
    m_Labels[0]->SetFontName("Serif");
    m_Labels[1]->SetFontName("Serif");
    FontTextList texts;
    m_Dial->CollectFontTexts(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::make_pair(std::string("Serif"), std::string("LR0123456789"))),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::make_pair(std::string("Serif"), std::string("KEY_L3"))),
              texts.end());
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.second == "LR0123456789"; }), 2)
        << "one per distinct font: Serif and the others' own";

    Drag(-3.0f * kDialStep);
    EXPECT_EQ(m_Labels[0]->GetText(), "KEY_L3") << "the symbol's text replaces it";
}

} // namespace
} // namespace Kelvo::test
