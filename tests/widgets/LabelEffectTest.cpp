#include "widgets/LabelEffect.h"

#include "tests/widgets/LabelTestSupport.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Strings = std::vector<std::string>;

class TypingEffectTest : public LabelOf<CLabel, 1000.0f>
{
protected:
    Strings Shown()
    {
        Strings shown;
        for (size_t k = 0; k < m_Label->GetLines().size(); ++k)
            shown.push_back(Line(*m_Label, k).m_Text);
        return shown;
    }
    bool Busy()
    {
        float key = 0.0f;
        return m_Label->IsBusy(key);
    }
};

TEST_F(TypingEffectTest, TypesTheTextOutOverTheTypingTime)
{
    m_Dictionary->m_Texts["SAY"] = "abcdefghij";
    m_Label->StartTypingEffect("SAY", 2.0f, 0.0f);
    EXPECT_EQ(Shown(), Strings{""});
    m_Label->Update(1.0f);
    EXPECT_EQ(Shown(), Strings{"abcde"});
    EXPECT_TRUE(Busy());
    m_Label->Update(0.5f);
    EXPECT_EQ(Shown(), Strings{"abcdefg"});
    // Display time 0: it ends once every character is counted, the label stays.
    m_Label->Update(0.5f);
    EXPECT_EQ(Shown(), Strings{"abcdefghij"});
    EXPECT_FALSE(m_Label->HasEffect());
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(m_Label->IsVisibleFlagSet());
}

TEST_F(TypingEffectTest, WithoutATypingTimeTheTextShowsAtOnce)
{
    m_Label->StartTypingEffect("abcdefghij", 0.0f, 0.0f);
    EXPECT_EQ(Shown(), Strings{"abcdefghij"});
    m_Label->Update(0.0f);
    EXPECT_FALSE(m_Label->HasEffect());
}

TEST_F(TypingEffectTest, FillsTheLinesInOrderCountingTheDictionaryText)
{
    // 9 characters with the newline; the lines hold 8.
    m_Dictionary->m_Texts["TWO"] = "abcd\nefgh";
    m_Label->StartTypingEffect("TWO", 9.0f, 0.0f);
    ASSERT_EQ(Shown().size(), 2u);
    m_Label->Update(3.0f);
    EXPECT_EQ(Shown(), (Strings{"abc", ""}));
    m_Label->Update(3.0f);
    EXPECT_EQ(Shown(), (Strings{"abcd", "ef"}));
    m_Label->Update(2.0f);
    EXPECT_EQ(Shown(), (Strings{"abcd", "efgh"}));
    EXPECT_TRUE(m_Label->HasEffect());
}

TEST_F(TypingEffectTest, TheDisplayTimeHidesTheLabelWithTheFullTextBack)
{
    m_Label->StartTypingEffect("abcdefghij", 5.0f, 3.0f);
    m_Label->Update(1.5f);
    EXPECT_EQ(Shown(), Strings{"abc"});
    m_Label->Update(1.5f);
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
    EXPECT_FALSE(m_Label->HasEffect());
    EXPECT_EQ(Shown(), Strings{"abcdefghij"});
}

TEST_F(TypingEffectTest, ASecondEffectCompletesTheFirstAndTypesItsOwnText)
{
    m_Label->StartTypingEffect("first text", 10.0f, 0.0f);
    m_Label->Update(1.0f);
    EXPECT_EQ(Shown(), Strings{"f"});
    m_Label->StartTypingEffect("second", 6.0f, 0.0f);
    EXPECT_EQ(m_Label->GetText(), "second");
    m_Label->Update(2.0f);
    EXPECT_EQ(Shown(), Strings{"se"});
}

TEST_F(TypingEffectTest, FinishingTheAnimationsShowsTheFullTextAndKeepsTheLabelVisible)
{
    m_Label->StartTypingEffect("abcdefghij", 5.0f, 3.0f);
    m_Label->Update(1.0f);
    EXPECT_TRUE(Busy());
    m_Label->FinishAnimations();
    EXPECT_EQ(Shown(), Strings{"abcdefghij"});
    EXPECT_FALSE(m_Label->HasEffect());
    EXPECT_TRUE(m_Label->IsVisibleFlagSet());
    EXPECT_FALSE(Busy());
}

TEST_F(TypingEffectTest, WithoutLinesItStillCountsDownAndHidesTheLabel)
{
    m_Label->SetFontName("Missing");
    m_Label->StartTypingEffect("abc", 1.0f, 2.0f);
    EXPECT_TRUE(m_Label->GetLines().empty());
    m_Label->Update(1.0f);
    EXPECT_TRUE(m_Label->HasEffect());
    m_Label->Update(1.0f);
    EXPECT_FALSE(m_Label->HasEffect());
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
}

TEST_F(TypingEffectTest, DestroyingTheLabelEndsTheEffect)
{
    m_Label->StartTypingEffect("abcdefghij", 5.0f, 3.0f);
    m_Label->Update(1.0f);
    m_Label->Destroy();
    EXPECT_FALSE(m_Label->HasEffect());
}

} // namespace
} // namespace Kelvo::test
