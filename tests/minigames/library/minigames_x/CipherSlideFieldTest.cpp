// The cipher's slide field: stepping slides with their timing and events,
// wrap-around, the click halves, the solution checks, the symbol images,
// the saved start and the operations the basement safe calls.
#include "minigames/library/minigames_x/CipherSlideField.h"

#include "tests/minigames/library/minigames_x/CipherFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class CipherSlideFieldTest : public CipherFixture
{
protected:
    // A 100 x 400 field at the origin: the current symbol's middle lies at y 150.
    std::shared_ptr<CCipherSlideField> MakeField(int count, int initial, int solution, float switchTime = 1.0f)
    {
        auto field = Make<CCipherSlideField>("Field", m_Scene);
        field->SetWidth(100.0f);
        field->SetHeight(400.0f);
        Set(field, "Symbol count", std::to_string(count));
        Set(field, "Initial position", std::to_string(initial));
        Set(field, "Solution position", std::to_string(solution));
        Set(field, "Switch time", std::to_string(switchTime));
        ListActions(field, {"OnCorrectSymbolSet", "OnWrongSymbolSet", "OnSlideUp", "OnSlideDown"});
        WatchTrigger(field, "OnSlideEnd");
        WatchTrigger(field, "OnSolved");
        field->OnLoad();
        TakeMinigameLog();
        return field;
    }
    void Settle(const std::shared_ptr<CCipherSlideField>& field)
    {
        for (int frame = 0; frame < 400 && field->IsSliding(); ++frame)
            field->Update(0.05f);
        ASSERT_FALSE(field->IsSliding());
    }
    void ClickAt(const std::shared_ptr<CCipherSlideField>& field, float y)
    {
        m_Input->pointer = {50.0f, y};
        field->OnClick(CLICK_LEFT, m_Input->pointer);
    }
};

TEST_F(CipherSlideFieldTest, ThreeStepsShareTheSwitchTimeAndReportOnlyAtTheEnd)
{
    auto field = MakeField(10, 0, 3, 1.5f);
    field->SlideUpBy(3);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSlideUp"});
    EXPECT_EQ(field->GetTarget(), 3);
    field->Update(0.25f);
    EXPECT_NEAR(field->GetPosition().y, -50.0f, 1e-3f) << "half of a quarter after half a step";
    field->Update(0.26f);
    EXPECT_EQ(field->GetCurrent(), 1);
    EXPECT_EQ(field->GetPosition(), vec2(0.0f, 0.0f)) << "the object returns as the symbol moves on";
    field->Update(0.51f);
    EXPECT_EQ(field->GetCurrent(), 2);
    EXPECT_TRUE(MinigameLog().empty());
    field->Update(0.49f);
    EXPECT_TRUE(field->IsSliding());
    field->Update(0.02f);
    EXPECT_FALSE(field->IsSliding());
    EXPECT_EQ(field->GetCurrent(), 3);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSlideEnd", "OnCorrectSymbolSet", "OnSolved"}));
}

TEST_F(CipherSlideFieldTest, ADownwardSlideComesInFromAboveAndReportsSolvedFirst)
{
    auto field = MakeField(10, 1, 0);
    field->SlideDownBy(1);
    EXPECT_EQ(field->GetCurrent(), 0) << "the symbol above comes in at the start of the step";
    EXPECT_EQ(field->GetPosition(), vec2(0.0f, -100.0f));
    field->Update(0.5f);
    EXPECT_NEAR(field->GetPosition().y, -50.0f, 1e-3f);
    field->Update(0.6f);
    EXPECT_EQ(field->GetPosition(), vec2(0.0f, 0.0f));
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSlideDown", "OnSlideEnd", "OnSolved", "OnCorrectSymbolSet"}));
}

TEST_F(CipherSlideFieldTest, SlidesWrapAroundTheDrum)
{
    struct Case
    {
        int count, initial, steps, shown;
    };
    for (const Case& c : {Case{10, 9, 1, 0}, Case{10, 0, -1, 9}, Case{4, 2, 3, 1}, Case{4, 1, -6, 3}}) {
        StartOver();
        auto field = MakeField(c.count, c.initial, 99);
        field->SlideUpBy(c.steps);
        Settle(field);
        EXPECT_EQ(field->GetCurrent(), c.shown) << c.count << " " << c.initial << " " << c.steps;
        EXPECT_EQ(field->GetTarget(), c.shown);
    }
}

TEST_F(CipherSlideFieldTest, AClickBelowTheMiddleSlidesUpAndAboveSlidesDown)
{
    auto field = MakeField(10, 4, 7);
    ClickAt(field, 151.0f);
    EXPECT_EQ(field->GetTarget(), 5);
    ClickAt(field, 300.0f);
    EXPECT_EQ(field->GetTarget(), 5) << "clicks during a slide are ignored";
    Settle(field);
    TakeMinigameLog();
    ClickAt(field, 150.0f);
    EXPECT_EQ(field->GetTarget(), 4);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSlideDown"});
    Settle(field);

    field->OnClick(CLICK_RIGHT, vec2(50.0f, 300.0f));
    EXPECT_FALSE(field->IsSliding());
}

TEST_F(CipherSlideFieldTest, AClickOnACorrectSymbolIsWrongAndStillSlides)
{
    auto field = MakeField(1, 0, 0);
    ClickAt(field, 300.0f);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnWrongSymbolSet", "OnSlideUp"}));
    Settle(field);
    EXPECT_EQ(field->GetCurrent(), 0) << "one symbol: every step shows it again";
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSlideEnd", "OnCorrectSymbolSet", "OnSolved"}));
}

TEST_F(CipherSlideFieldTest, EitherSolutionCountsAndTheSecondIsOffByDefault)
{
    auto field = MakeField(10, 9, 3);
    EXPECT_FALSE(field->IsCorrect());
    for (int step = 0; step < 10; ++step) {
        field->SlideUpBy(1);
        Settle(field);
        EXPECT_EQ(field->IsCorrect(), field->GetCurrent() == 3) << field->GetCurrent();
    }
    Set(field, "Solution position 2", "6");
    field->SlideUpBy(6);
    Settle(field);
    EXPECT_EQ(field->GetCurrent(), 5);
    EXPECT_FALSE(field->IsCorrect());
    field->SlideUpBy(1);
    Settle(field);
    EXPECT_TRUE(field->IsCorrect());
}

TEST_F(CipherSlideFieldTest, ACountOutsideOneToTwelveIsUsedClamped)
{
    auto none = MakeField(0, 0, 0);
    EXPECT_EQ(none->GetSymbolCount(), 1);
    none->SlideUpBy(1);
    Settle(none);
    EXPECT_EQ(none->GetCurrent(), 0);

    StartOver();
    auto many = MakeField(40, 11, 0);
    EXPECT_EQ(many->GetSymbolCount(), 12);
    many->SlideUpBy(1);
    Settle(many);
    EXPECT_EQ(many->GetCurrent(), 0);
}

TEST_F(CipherSlideFieldTest, TheFourSlotsShowTheNeighboursOfTheCurrentSymbol)
{
    auto field = Make<CCipherSlideField>("Field", m_Scene);
    field->SetWidth(80.0f);
    field->SetHeight(400.0f);
    Set(field, "Symbol count", "5");
    for (int i = 1; i <= 5; ++i)
        Set(field, "Texture " + std::to_string(i), "s" + std::to_string(i - 1) + ".png");
    field->OnLoad();
    const char* shown[] = {"s4.png", "s0.png", "s1.png", "s2.png"};
    for (int k = 0; k < 4; ++k) {
        auto image = Drawn(field->GetImage(k));
        ASSERT_TRUE(image) << k;
        EXPECT_EQ(image->m_Image, shown[k]);
        EXPECT_EQ(image->m_Scale, vec2(80.0f, 100.0f));
        EXPECT_EQ(image->GetTransform().m[3][1], 100.0f * static_cast<float>(k));
        EXPECT_EQ(image->m_Visible, k < 3) << "the slot after the next waits hidden";
    }
    field->SlideUpBy(1);
    field->Update(0.6f);
    EXPECT_FALSE(Drawn(field->GetImage(0))->m_Visible);
    EXPECT_TRUE(Drawn(field->GetImage(3))->m_Visible) << "the second half of an upward step";
    field->Update(0.5f);
    EXPECT_EQ(Drawn(field->GetImage(1))->m_Image, "s1.png");
    EXPECT_TRUE(Drawn(field->GetImage(0))->m_Visible);
    EXPECT_FALSE(Drawn(field->GetImage(3))->m_Visible);

    Set(field, "Texture 3", "");
    EXPECT_FALSE(field->GetImage(2)) << "a symbol without a texture shows nothing";
}

TEST_F(CipherSlideFieldTest, TheFirstLoadInPlayTakesTheInitialSymbolOnce)
{
    auto field = MakeField(10, 6, 0);
    EXPECT_EQ(field->GetCurrent(), 6);
    field->SlideUpBy(1);
    Settle(field);
    field->OnLoad();
    EXPECT_EQ(field->GetCurrent(), 7) << "a restored game keeps its symbol";

    auto editorMap = CHierarchy::Create(true);
    m_OtherMaps.push_back(editorMap);
    auto edited = std::dynamic_pointer_cast<CCipherSlideField>(
        editorMap->CreateObject("Edited", CCipherSlideField::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(edited);
    Set(edited, "Initial position", "2");
    edited->OnLoad();
    Set(edited, "Initial position", "4");
    edited->OnLoad();
    EXPECT_EQ(edited->GetCurrent(), 4) << "the editor never marks the field as loaded";
}

TEST_F(CipherSlideFieldTest, TheSafeMovesItToTheSolutionOrStartAndFinishesItsSlide)
{
    auto field = MakeField(10, 2, 8);
    ISafeDigit& digit = *field;
    digit.MoveDigitToSolution();
    EXPECT_EQ(field->GetTarget(), 8);
    EXPECT_TRUE(digit.IsDigitMoving());
    field->Update(0.2f);
    digit.FinishDigitAnimations();
    EXPECT_FALSE(digit.IsDigitMoving());
    EXPECT_EQ(field->GetCurrent(), 8);
    EXPECT_EQ(field->GetPosition(), vec2(0.0f, 0.0f));
    EXPECT_TRUE(digit.IsDigitCorrect());
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSlideUp", "OnSlideEnd", "OnCorrectSymbolSet", "OnSolved"}));

    digit.MoveDigitToStart();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSlideDown"});
    EXPECT_EQ(field->GetTarget(), 2);
    Settle(field);
    EXPECT_EQ(field->GetCurrent(), 2);
    digit.SlideDigitDown(3);
    Settle(field);
    EXPECT_EQ(field->GetCurrent(), 9);
}

TEST_F(CipherSlideFieldTest, SolveJumpsAndBlocksSlidesUntilTheTargetAgrees)
{
    auto field = MakeField(10, 2, 5);
    field->Solve();
    EXPECT_EQ(field->GetCurrent(), 5);
    EXPECT_FALSE(field->IsSliding());
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolSet", "OnSolved"}));
    field->SlideUpBy(1);
    EXPECT_FALSE(field->IsSliding()) << "target 2 still differs from current 5";
}

TEST_F(CipherSlideFieldTest, TheCursorFollowsThePointersHalf)
{
    auto field = MakeField(10, 0, 0);
    Set(field, "Cursor up", "3");
    Set(field, "Cursor down", "4");
    m_Input->pointer = {50.0f, 200.0f};
    field->OnMouseEnter(field, m_Input->pointer);
    m_Input->pointer = {50.0f, 210.0f};
    field->OnMouseMoveOver(m_Input->pointer);
    m_Input->pointer = {50.0f, 20.0f};
    field->OnMouseMoveOver(m_Input->pointer);
    field->OnMouseLeave(field, m_Input->pointer);
    field->OnMouseLeave(field, m_Input->pointer);
    Log cursor = MinigameLogOf("cursor");
    ASSERT_EQ(cursor.size(), 3u);
    EXPECT_TRUE(cursor[0].starts_with("cursor 8 ")) << cursor[0];
    EXPECT_EQ(cursor[1], "cursor 8 id 4");
    EXPECT_EQ(cursor[2], "cursor 8 cleared");
}

} // namespace
} // namespace Kelvo::test
