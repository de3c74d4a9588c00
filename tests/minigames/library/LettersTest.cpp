// Letters: letter items used on letter boxes, the two parts of the win, the
// letters' second picture at special boxes, skip and reset.
#include "minigames/library/minigames1/LettersMinigame.h"

#include "core/reflection/Property.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Ordinary boxes wanting "A" and "B", a special box wanting "C" that holds
// letter C from the map; letters A, B, C.
class Letters : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Letters = Make<CLettersMinigame>("Letters", m_Scene);
        m_A = MakeLetter("A");
        m_B = MakeLetter("B");
        m_C = MakeLetter("C");
        m_BoxA = MakeBox("BoxA", "A", false);
        m_BoxB = MakeBox("BoxB", "B", false);
        m_BoxC = MakeBox("BoxC", "C", true);
        ASSERT_TRUE(m_BoxC->PlaceItem(std::static_pointer_cast<CItem>(m_C)));
    }

    std::shared_ptr<CLetterItem> MakeLetter(const std::string& name)
    {
        auto letter = Make<CLetterItem>(name, m_Scene);
        letter->SetSpecialName(name);
        letter->SetSecondTextureName(name + "_second.png");
        return letter;
    }
    std::shared_ptr<CLetterItemBox> MakeBox(const std::string& name, const std::string& wanted, bool special)
    {
        auto box = Make<CLetterItemBox>(name, m_Scene);
        std::shared_ptr<IProperty> property = box->FindProperty("Good Item Pattern Name", "");
        for (const char* group : {"Logic", "Graphics"})
            if (!property)
                property = box->FindProperty("Good Item Pattern Name", group);
        EXPECT_TRUE(property && property->SetText(wanted)) << name;
        box->SetSpecial(special);
        return box;
    }
    void Start()
    {
        m_Letters->StartMinigame();
        ASSERT_TRUE(m_Letters->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<CLettersMinigame> m_Letters;
    std::shared_ptr<CLetterItem> m_A;
    std::shared_ptr<CLetterItem> m_B;
    std::shared_ptr<CLetterItem> m_C;
    std::shared_ptr<CLetterItemBox> m_BoxA;
    std::shared_ptr<CLetterItemBox> m_BoxB;
    std::shared_ptr<CLetterItemBox> m_BoxC;
};

TEST_F(Letters, TheOrdinaryBoxesEndTheFirstPartAndTheNextFrameFinishes)
{
    Start();
    EXPECT_FALSE(m_BoxA->IsNoInput());
    EXPECT_TRUE(m_BoxC->IsNoInput()) << "special boxes wait for the second part";
    ListActions(m_Letters, {"OnFirstPartCompleted"});
    WatchTriggers(m_Letters);
    m_BoxA->UseOnObject(m_A);
    m_BoxB->UseOnObject(m_B);
    EXPECT_FALSE(m_Letters->IsFirstPartCompleted());
    m_Letters->Update(0.1f);
    EXPECT_TRUE(m_Letters->IsFirstPartCompleted());
    EXPECT_EQ(MinigameLogOf("OnFirst"), Log{"OnFirstPartCompleted"});
    TakeMinigameLog();
    EXPECT_TRUE(m_BoxA->IsNoInput() && m_BoxB->IsNoInput());
    EXPECT_FALSE(m_BoxC->IsNoInput());
    EXPECT_FALSE(m_Letters->IsFinished());
    m_Letters->Update(0.1f);
    EXPECT_TRUE(m_Letters->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFirst"), Log{}) << "raised once";
    EXPECT_TRUE(m_BoxC->IsNoInput()) << "every box is off after the win";
}

// Left in the second part and entered again: the room's start must not give
// the player back the first part's boxes in place of the second's.
TEST_F(Letters, EnteredAgainInTheSecondPartTheSpecialBoxesStayOn)
{
    PlayThroughInput();
    auto e = MakeLetter("E");
    auto spare = MakeBox("Spare", "E", false);
    auto boxE = MakeBox("BoxX", "X", true);
    WireRoom(m_Letters);
    Enter();
    ASSERT_TRUE(m_Letters->IsActive());
    m_BoxA->UseOnObject(m_A);
    m_BoxB->UseOnObject(m_B);
    spare->UseOnObject(e);
    Frame();
    ASSERT_TRUE(m_Letters->IsFirstPartCompleted());
    ASSERT_FALSE(boxE->IsNoInput());

    Leave();
    Enter();
    ASSERT_TRUE(m_Letters->IsActive());
    EXPECT_FALSE(boxE->IsNoInput()) << "the second part's box takes letters";
    EXPECT_TRUE(m_BoxA->IsNoInput() && m_BoxB->IsNoInput() && spare->IsNoInput());
    EXPECT_FALSE(m_Letters->IsFinished());
}

TEST_F(Letters, ALetterOutsideEveryBoxHoldsTheFirstPartBack)
{
    MakeLetter("D");
    Start();
    m_BoxA->UseOnObject(m_A);
    m_BoxB->UseOnObject(m_B);
    m_Letters->Update(0.1f);
    EXPECT_FALSE(m_Letters->IsFirstPartCompleted());
}

TEST_F(Letters, ALetterTakesItsSecondPictureAtASpecialBoxAndItsTextureBackAtAnOrdinaryOne)
{
    m_B->SetTextureName("B.png");
    EXPECT_FALSE(m_BoxC->AcceptsItem(m_B));
    EXPECT_EQ(m_B->GetIconImage(), "B_second.png");
    EXPECT_FALSE(m_BoxA->AcceptsItem(m_B)) << "A wants another letter";
    EXPECT_EQ(m_B->GetIconImage(), "B.png");
}

TEST_F(Letters, UsingALetterRaisesTheInsertionEvents)
{
    Start();
    ListActions(m_BoxA, {"OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToBoxWithOtherObject",
                         "OnItemInsertedToEmptyBox"});
    m_BoxA->UseOnObject(m_A);
    EXPECT_EQ(MinigameLogOf("OnItem"), Log{"OnItemInsertedToBoxWithOtherObject"});
    EXPECT_EQ(MinigameLogOf("OnGood"), Log{"OnGoodItemInsertedAndFlightFinished"});
}

TEST_F(Letters, ASkipWithMoreBoxesThanLettersLeavesTheLastBoxesEmpty)
{
    auto spare = MakeBox("Spare", "Z", false);
    Start();
    WatchTriggers(m_Letters);
    m_Letters->SkipMinigame();
    EXPECT_TRUE(m_Letters->IsFinished());
    EXPECT_EQ(m_BoxA->GetInsertedItem(), m_A);
    EXPECT_EQ(m_BoxB->GetInsertedItem(), m_B);
    EXPECT_EQ(m_BoxC->GetInsertedItem(), m_C);
    EXPECT_FALSE(spare->GetInsertedItem());
}

TEST_F(Letters, ResetOnlyShowsTheNotImplementedComment)
{
    Start();
    m_Letters->ResetMinigame();
    EXPECT_EQ(MinigameLogOf("comment"), Log{"comment Minor Default Reset function not implemented in this minigame 2"});
    EXPECT_FALSE(m_BoxA->GetInsertedItem());
}

} // namespace
} // namespace Kelvo::test
