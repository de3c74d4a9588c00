// The cipher's rotate field: rolls to the next symbol with the squeeze
// animation, wrap-around and the clamped count, the correct and wrong
// symbol events, "Solve" during a roll, the saved start and the cursor.
#include "minigames/library/minigames_x/CipherRotateField.h"

#include "tests/minigames/library/minigames_x/CipherFixture.h"
#include "widgets/input/Cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class CipherRotateFieldTest : public CipherFixture
{
protected:
    void SetUp() override
    {
        CipherFixture::SetUp();
        MeskServices().m_Renderer = m_Corners;
    }
    // A 60 x 80 field with a texture for every symbol.
    std::shared_ptr<CCipherRotateField> MakeField(int count, int initial, int solution)
    {
        auto field = Make<CCipherRotateField>("Rotor", m_Scene);
        field->SetWidth(60.0f);
        field->SetHeight(80.0f);
        Set(field, "Symbol count", std::to_string(count));
        Set(field, "Initial position", std::to_string(initial));
        Set(field, "Solution position", std::to_string(solution));
        Set(field, "Switch sound", "roll.snd");
        for (int i = 0; i < 5; ++i)
            Set(field, "Texture " + std::to_string(i), "r" + std::to_string(i) + ".png");
        ListActions(field, {"OnCorrectSymbolSet", "OnWrongSymbolSet"});
        WatchTrigger(field, "OnSolved");
        field->OnLoad();
        TakeMinigameLog();
        return field;
    }
    std::shared_ptr<CCornerDrawable> Slot(const std::shared_ptr<CCipherRotateField>& field, int k)
    {
        return std::dynamic_pointer_cast<CCornerDrawable>(field->GetImage(k));
    }

    std::shared_ptr<CCornerRenderer> m_Corners = std::make_shared<CCornerRenderer>();
};

TEST_F(CipherRotateFieldTest, AClickRollsToTheNextSymbolWrappingAtTheUsedCount)
{
    struct Case
    {
        int count, initial, next;
    };
    for (const Case& c : {Case{4, 3, 0}, Case{4, 1, 2}, Case{7, 4, 0}, Case{1, 0, 0}, Case{0, 0, 0}}) {
        StartOver();
        MeskServices().m_Renderer = m_Corners;
        auto field = MakeField(c.count, c.initial, 9);
        field->OnClick(CLICK_LEFT, vec2());
        EXPECT_EQ(field->GetTarget(), c.next) << c.count << " " << c.initial;
        EXPECT_EQ(field->GetCurrent(), c.initial) << "the roll has only started";
        field->Update(1.01f);
        EXPECT_EQ(field->GetCurrent(), c.next);
        EXPECT_FALSE(field->IsRolling());
    }
}

// A switch time of 0 or less ends a roll at its first frame, one of no time
// included, with the next symbol shown whole; 0 / 0 used to give the next
// symbol's image a NaN height and leave the roll running.
TEST_F(CipherRotateFieldTest, ARollWithoutSwitchTimeEndsAtItsFirstFrame)
{
    for (const char* time : {"0", "-1"}) {
        SCOPED_TRACE(time);
        StartOver();
        MeskServices().m_Renderer = m_Corners;
        auto field = MakeField(4, 1, 2);
        Set(field, "Switch time", time);
        field->OnClick(CLICK_LEFT, vec2());
        ASSERT_TRUE(field->IsRolling());
        m_Map->Update(0.0f);
        EXPECT_FALSE(field->IsRolling());
        EXPECT_EQ(field->GetCurrent(), 2);
        EXPECT_EQ(Slot(field, 0)->m_Image, "r2.png");
        EXPECT_EQ(Slot(field, 0)->m_Scale, vec2(60.0f, 80.0f));
        EXPECT_EQ(Slot(field, 1)->m_Scale, vec2(60.0f, 0.0f));
        EXPECT_EQ(MinigameLogOf("On"), (Log{"OnCorrectSymbolSet", "OnSolved"}));
    }
}

TEST_F(CipherRotateFieldTest, TheShownSymbolIsSqueezedUpWhileTheNextGrowsBelow)
{
    auto field = MakeField(4, 1, 2);
    EXPECT_EQ(Slot(field, 0)->m_Image, "r1.png");
    EXPECT_EQ(Slot(field, 1)->m_Image, "r2.png");
    EXPECT_EQ(Slot(field, 1)->m_Scale, vec2(60.0f, 0.0f));
    field->OnClick(CLICK_TOUCH, vec2());
    field->Update(0.25f);
    EXPECT_EQ(Slot(field, 0)->m_Scale, vec2(60.0f, 60.0f));
    EXPECT_EQ(Slot(field, 1)->m_Scale, vec2(60.0f, 20.0f));
    EXPECT_EQ(Slot(field, 1)->GetTransform().m[3][1], 60.0f);
    EXPECT_TRUE(MinigameLog().empty());
    field->Update(0.76f);
    EXPECT_EQ(field->GetCurrent(), 2);
    EXPECT_EQ(Slot(field, 0)->m_Image, "r2.png");
    EXPECT_EQ(Slot(field, 0)->m_Scale, vec2(60.0f, 80.0f));
    EXPECT_EQ(Slot(field, 1)->m_Scale, vec2(60.0f, 0.0f));
    EXPECT_EQ(Slot(field, 1)->m_Corners[3], vec2(1.0f, 1.0f));
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolSet", "OnSolved"}));
    EXPECT_EQ(m_SoundManager->m_Calls, std::vector<std::string>{"play(roll.snd)"});
}

TEST_F(CipherRotateFieldTest, AClickOnTheCorrectSymbolIsWrongAndStillRolls)
{
    auto field = MakeField(4, 3, 3);
    Set(field, "Switch sound", "");
    field->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(TakeMinigameLog(), Log{"OnWrongSymbolSet"});
    EXPECT_TRUE(field->IsRolling());
    EXPECT_EQ(m_SoundManager->m_Calls, std::vector<std::string>{"play()"}) << "asked even without a name";
    field->OnClick(CLICK_LEFT, vec2());
    field->OnClick(CLICK_RIGHT, vec2());
    EXPECT_EQ(field->GetTarget(), 0) << "clicks during a roll are ignored";
    field->Update(1.5f);
    EXPECT_TRUE(MinigameLog().empty());
}

TEST_F(CipherRotateFieldTest, SolveDuringARollReportsNowAndAgainAtTheRollsEnd)
{
    auto field = MakeField(4, 0, 3);
    field->OnClick(CLICK_LEFT, vec2());
    field->Update(0.4f);
    field->Solve();
    EXPECT_EQ(field->GetCurrent(), 3);
    EXPECT_EQ(field->GetTarget(), 3);
    EXPECT_TRUE(field->IsCorrect());
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolSet", "OnSolved"}));
    EXPECT_TRUE(field->IsRolling());
    field->Update(0.7f);
    EXPECT_EQ(field->GetCurrent(), 3);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolSet", "OnSolved"}));
}

TEST_F(CipherRotateFieldTest, ARollOntoASymbolWithoutTextureEndsWithoutImages)
{
    auto field = MakeField(3, 0, 1);
    Set(field, "Texture 1", "");
    EXPECT_FALSE(field->GetImage(1));
    field->OnClick(CLICK_LEFT, vec2());
    field->Update(0.5f);
    field->Update(0.6f);
    EXPECT_EQ(field->GetCurrent(), 1);
    EXPECT_FALSE(field->GetImage(0));
    ASSERT_TRUE(field->GetImage(1));
    EXPECT_EQ(Slot(field, 1)->m_Image, "r2.png");
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCorrectSymbolSet", "OnSolved"}));
}

TEST_F(CipherRotateFieldTest, TheFirstLoadInPlayKeepsLaterSavedSymbols)
{
    auto field = MakeField(5, 2, 0);
    field->OnClick(CLICK_LEFT, vec2());
    field->Update(1.1f);
    Set(field, "Initial position", "4");
    field->OnLoad();
    EXPECT_EQ(field->GetCurrent(), 3);
}

TEST_F(CipherRotateFieldTest, TheCursorIsAskedForWhileThePointerIsOver)
{
    auto field = MakeField(4, 0, 0);
    field->OnMouseEnter(field, vec2());
    field->OnMouseLeave(field, vec2());
    EXPECT_TRUE(MinigameLogOf("cursor").empty()) << "no cursor chosen";
    Set(field, "Cursor", "2");
    field->OnMouseEnter(field, vec2());
    field->OnMouseLeave(field, vec2());
    const Log cursor = MinigameLogOf("cursor");
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0], "cursor 8 " + CursorNameById(2));
    EXPECT_EQ(cursor[1], "cursor 8 cleared");
}

} // namespace
} // namespace Kelvo::test
