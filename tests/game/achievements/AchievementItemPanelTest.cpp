#include "core/reflection/Property.h"
#include "game/achievements/AchievementItemPanel.h"
#include "tests/game/achievements/AchievementTestSupport.h"
#include "tests/support/ReflectedCalls.h"

#include <algorithm>

namespace Kelvo::test {
namespace {

class AchievementPanel : public AchievementsFixture
{
protected:
    void SetUp() override
    {
        AchievementsFixture::SetUp();
        m_Achievement = Add<CAchievement>("Medal");
        m_Panel = Make<CAchievementItemPanel>("Panel");
        m_Bar = Make<CProgressBar>("Bar", m_Panel);
        m_Label = Make<CLabel>("Count", m_Panel);
        m_Locked = Make<CWidget>("Locked", m_Panel);
        m_Unlocked = Make<CWidget>("Unlocked", m_Panel);
        m_Posted = Make<CWidget>("Posted", m_Panel);
        Point("Achievement", m_Achievement);
        Point("Progress Bar", m_Bar);
        Point("Progress Label", m_Label);
        Point("Locked Content", m_Locked);
        Point("Unlocked Content", m_Unlocked);
        Point("Was Posted Icon", m_Posted);
    }
    void Point(const std::string& field, const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property = m_Panel->FindProperty(field, {});
        ASSERT_TRUE(property) << field;
        property->SetId(target->GetGUID());
    }
    // "L" locked, "U" unlocked, "P" posted mark, for the parts shown.
    std::string Shown() const
    {
        std::string shown;
        if (m_Locked->IsVisibleFlagSet())
            shown += "L";
        if (m_Unlocked->IsVisibleFlagSet())
            shown += "U";
        if (m_Posted->IsVisibleFlagSet())
            shown += "P";
        return shown;
    }

    std::shared_ptr<CAchievement> m_Achievement;
    std::shared_ptr<CAchievementItemPanel> m_Panel;
    std::shared_ptr<CProgressBar> m_Bar;
    std::shared_ptr<CLabel> m_Label;
    std::shared_ptr<CWidget> m_Locked;
    std::shared_ptr<CWidget> m_Unlocked;
    std::shared_ptr<CWidget> m_Posted;
};

TEST_F(AchievementPanel, TheLabelCountsTheShareOfTheMaximum)
{
    struct SCase
    {
        float progress;
        int32_t maximum;
        const char* text;
    };
    const SCase cases[] = {{0.5f, 3, "2/3"}, {0.35f, 20, "7/20"}, {1.0f, 3, "3/3"}, {0.5f, 0, "0/0"}};
    for (const SCase& c : cases)
        EXPECT_EQ(CAchievementItemPanel::FormatProgress(c.progress, c.maximum), c.text);

    m_Achievement->SetProgress(0.5f);
    Edit(m_Panel, "Progress Max Value", "3");
    EXPECT_TRUE(Kelvo::Test::CallByName(m_Panel, "GenerateList"));
    EXPECT_EQ(m_Label->GetText(), "2/3");
    EXPECT_EQ(m_Bar->GetValue(), 0.5f);
}

TEST_F(AchievementPanel, CompletionPicksTheContentAndPostingTheMark)
{
    m_Achievement->SetProgress(0.999f);
    m_Panel->Refresh();
    EXPECT_EQ(Shown(), "L");
    m_Achievement->SetProgress(1.0f);
    m_Panel->Refresh();
    EXPECT_EQ(Shown(), "U");

    EXPECT_TRUE(m_Panel->MarkPosted());
    EXPECT_EQ(m_Achievement->GetWasPosted(), 2);
    EXPECT_EQ(Shown(), "UP");
}

TEST_F(AchievementPanel, AHiddenAchievementHidesThePanel)
{
    m_Achievement->SetProgress(1.0f);
    Edit(m_Achievement, "Hidden", "1", "Description");
    m_Panel->Refresh();
    EXPECT_FALSE(m_Panel->IsVisibleFlagSet());
    Edit(m_Achievement, "Hidden", "0", "Description");
    m_Panel->Refresh();
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
}

TEST_F(AchievementPanel, WithoutAnAchievementNothingHappens)
{
    auto empty = Make<CAchievementItemPanel>("Empty");
    EXPECT_FALSE(empty->MarkPosted());
    EXPECT_TRUE(Kelvo::Test::CallByName(empty, "GenerateList"));
    EXPECT_TRUE(empty->IsVisibleFlagSet());
}

TEST_F(AchievementPanel, APanelInAToolsMapIsLeftAlone)
{
    auto tools = CHierarchy::Create(true);
    auto panel = std::dynamic_pointer_cast<CAchievementItemPanel>(
        tools->CreateObject("Panel", CAchievementItemPanel::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(panel);
    std::shared_ptr<IProperty> property = panel->FindProperty("Achievement", {});
    Edit(m_Achievement, "Hidden", "1", "Description");
    property->SetId(m_Achievement->GetGUID());
    panel->Refresh();
    EXPECT_TRUE(panel->IsVisibleFlagSet());
    tools->Clear();
}

TEST_F(AchievementPanel, TheLabelsFontCoversEveryDigit)
{
    m_Label->SetFontName("Digits");
    FontTextList texts;
    m_Panel->CollectFontTexts(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::make_pair(std::string("Digits"), std::string("0123456789/"))),
              texts.end());
}

} // namespace
} // namespace Kelvo::test
