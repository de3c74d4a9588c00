#include "core/reflection/EventCallInfo.h"
#include "tests/game/diary/ObjectivePagesTestSupport.h"
#include "widgets/input/Cursor.h"
#include "widgets/Panel.h"

namespace Kelvo::test {
namespace {

class ObjectiveListingTest : public ObjectivePagesTest
{
protected:
    void SetUp() override
    {
        ObjectivePagesTest::SetUp();
        MakeGenerator(1);
        m_Objective = MakeObjective("Key");
        m_Dictionary->m_Texts["Key_T"] = "Find the key";
    }

    std::shared_ptr<CDiaryObjective> m_Objective;
};

TEST_F(ObjectiveListingTest, ListingTwiceChangesNothingTheSecondTime)
{
    m_Profiles->m_Active = m_Profile;
    m_Generator->AddObjective(m_Objective);
    EXPECT_EQ(m_Objective->GetState(), OBJECTIVE_STATE_LISTED);
    EXPECT_EQ(TakeJournal(), "last+Key OnFirstPageReached OnLastPageReached Added");
    m_Generator->UnlockObjective(m_Objective);
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_EQ(m_Generator->GetEntries().size(), 1u);
    EXPECT_EQ(m_Objective->GetState(), OBJECTIVE_STATE_LISTED);
}

TEST_F(ObjectiveListingTest, TheAnnouncementsAreThePrefixDirectlyFollowedByTheTitle)
{
    auto added = Make<CLabel>("AddedLabel");
    auto completed = Make<CLabel>("CompletedLabel");
    Refer(m_Generator, "Added objective label", added);
    Refer(m_Generator, "Completed objective label", completed);
    m_Dictionary->m_Texts["NEW"] = "New: ";
    SetField(m_Generator, "Added objective label prefix", "NEW");
    SetField(m_Generator, "Completed objective label prefix", "DONE");
    m_Generator->AddObjective(m_Objective);
    EXPECT_EQ(added->GetText(), "New: Find the key");
    EXPECT_EQ(completed->GetText(), "");
    // An unknown prefix stands as its key.
    m_Generator->CompleteObjective(m_Objective);
    EXPECT_EQ(completed->GetText(), "DONEFind the key");

    // An empty prefix adds nothing.
    SetField(m_Generator, "Added objective label prefix", "");
    m_Generator->AddObjective(MakeObjective("Map"));
    EXPECT_EQ(added->GetText(), "Map_T");
}

TEST_F(ObjectiveListingTest, CompletingRestylesTheEntryAndMovesTheStateOn)
{
    m_Profiles->m_Active = m_Profile;
    m_Generator->AddObjective(m_Objective);
    std::shared_ptr<CLabel> title = Label("title_Key");
    std::shared_ptr<CLabel> description = Label("desc_Key");
    ASSERT_TRUE(title && description);
    EXPECT_EQ(title->GetFontName(), "Active");
    EXPECT_EQ(title->GetText(), "Key_T");
    EXPECT_EQ(title->GetColor(), (color{1, 0, 0, 1}));
    EXPECT_EQ(description->GetText(), "Key_D");
    EXPECT_EQ(description->GetColor(), (color{0, 0, 1, 1}));
    TakeJournal();

    m_Generator->CompleteObjective(m_Objective);
    EXPECT_EQ(m_Objective->GetState(), OBJECTIVE_STATE_COMPLETED);
    EXPECT_EQ(title->GetFontName(), "Inactive");
    EXPECT_EQ(title->GetColor(), (color{0, 1, 0, 0.5f})) << "the style's alpha comes along";
    EXPECT_EQ(description->GetFontName(), "Inactive");
    EXPECT_EQ(TakeJournal(), "Completed last-Key");
    // Again: all of it again.
    m_Generator->CompleteObjective(m_Objective);
    EXPECT_EQ(TakeJournal(), "Completed last-Key");
}

TEST_F(ObjectiveListingTest, CompletingAnUnlistedObjectiveDoesNothing)
{
    m_Profiles->m_Active = m_Profile;
    m_Generator->CompleteObjective(m_Objective);
    EXPECT_EQ(m_Objective->GetState(), OBJECTIVE_STATE_NEW);
    EXPECT_EQ(TakeJournal(), "");
    // Listed on another generator is no listing here.
    auto other = Make<CDiaryPageGenerator>("Other", m_Tab);
    other->CompleteObjective(std::static_pointer_cast<CHierarchyObject>(m_Objective));
    EXPECT_EQ(m_Objective->GetState(), OBJECTIVE_STATE_NEW);
}

TEST_F(ObjectiveListingTest, TheStatePictureSitsOnTheTitlesLeftEdgeAndSwapsOnCompletion)
{
    m_Generator->AddObjective(m_Objective);
    EXPECT_FALSE(Label("title_Key")->FindChild("state_Key")) << "no pictures, no panel";
    m_Generator->CompleteObjective(m_Objective);
    EXPECT_EQ(m_Objective->GetState(), OBJECTIVE_STATE_COMPLETED);

    SetField(m_Generator, "Objective accomplished image", "done.png");
    auto map = MakeObjective("Map");
    m_Generator->AddObjective(map);
    auto panel = std::dynamic_pointer_cast<CPanel>(Label("title_Map")->FindChild("state_Map"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetTextureName(), "");
    EXPECT_EQ(panel->GetAlphaBlendMode(), 1);
    // Half the title's height of 20 down, half the panel's width to the left.
    EXPECT_EQ(panel->GetPosition(), (vec2{-static_cast<float>(static_cast<int32_t>(panel->GetWidth()) >> 1), 10.0f}));
    m_Generator->CompleteObjective(map);
    EXPECT_EQ(panel->GetTextureName(), "done.png");
}

TEST_F(ObjectiveListingTest, AClickOnATitleOrADescriptionOpensTheObjectivesPage)
{
    auto notes = Make<CDiaryTab>("Notes", m_Diary);
    MakePage("First", notes, true, 0);
    auto page = MakePage("Second", notes, true, 1);
    notes->OnLoad();
    auto control = Make<CWidget>("NotesButton");
    AddAction(control, "OnClick", "NotesClicked");
    Refer(m_Generator, "Change to notes control", control);
    m_Generator->AddObjective(m_Objective);
    auto other = MakeObjective("Other");
    m_Generator->AddObjective(other);
    std::shared_ptr<CLabel> title = Label("title_Key");
    ASSERT_TRUE(title);
    for (const char* event : {"OnClick", "OnMouseEnter", "OnMouseLeave"})
        EXPECT_TRUE(title->FindTrigger(event)) << event;
    EXPECT_TRUE(title->FindTrigger("OnClick")->HasConnection(m_Generator, "OnObjectiveClicked"));
    EXPECT_TRUE(title->FindTrigger("OnMouseEnter")->HasConnection(m_Generator, "OnHintShow"));
    EXPECT_TRUE(title->FindTrigger("OnMouseLeave")->HasConnection(m_Generator, "OnHintHide"));
    EXPECT_FALSE(Label("desc_Key")->FindTrigger("OnClick"));
    TakeJournal();

    // Without a page the click stops at its entry.
    m_Generator->OnObjectiveClicked(SEventCallInfo{Label("desc_Key"), nullptr});
    EXPECT_EQ(TakeJournal(), "");
    Refer(m_Objective, "Associated page", page);
    m_Generator->OnObjectiveClicked(SEventCallInfo{m_Generator, nullptr});
    m_Generator->OnObjectiveClicked(SEventCallInfo{Label("title_Other"), nullptr});
    EXPECT_EQ(notes->GetCurrentPageIndex(), 0);
    EXPECT_EQ(TakeJournal(), "");
    m_Generator->OnObjectiveClicked(SEventCallInfo{Label("desc_Key"), nullptr});
    EXPECT_EQ(notes->GetCurrentPageIndex(), 1);
    EXPECT_EQ(TakeJournal(), "NotesClicked");
}

TEST_F(ObjectiveListingTest, TheTitlesOwnEventsReachTheGenerator)
{
    auto notes = Make<CDiaryTab>("Notes", m_Diary);
    MakePage("First", notes, true, 0);
    auto page = MakePage("Second", notes, true, 1);
    notes->OnLoad();
    Refer(m_Objective, "Associated page", page);
    SetField(m_Generator, "Objective title hint", "READ");
    m_Generator->AddObjective(m_Objective);
    std::shared_ptr<CLabel> title = Label("title_Key");
    ASSERT_TRUE(title);
    TakeJournal();
    title->FireTrigger("OnMouseEnter");
    title->FireTrigger("OnMouseLeave");
    EXPECT_EQ(TakeJournal(), "hint READ unhint");
    vec2 where{1.0f, 1.0f};
    title->FireEventWithArgument("OnClick", &where);
    EXPECT_EQ(notes->GetCurrentPageIndex(), 1);
}

TEST_F(ObjectiveListingTest, TheTitleHintGoesToTheHudAndTheCursorOnlyWhenSet)
{
    m_Generator->OnHintShow();
    m_Generator->OnHintHide();
    EXPECT_EQ(TakeJournal(), "") << "no hint text";
    SetField(m_Generator, "Objective title hint", "READ");
    m_Generator->OnHintShow();
    m_Generator->OnHintHide();
    EXPECT_EQ(TakeJournal(), "hint READ unhint") << "cursor 0 leaves the pointer";
    SetField(m_Generator, "Objective title cursor", "5");
    m_Generator->OnHintShow();
    m_Generator->OnHintHide();
    EXPECT_EQ(TakeJournal(), "hint READ cursor 3 " + CursorNameById(5) + " unhint cursor 3 ");
    SetCursorContextDisplay({});
    m_Generator->OnHintShow();
    EXPECT_EQ(TakeJournal(), "") << "no HUD";
}

TEST_F(ObjectiveListingTest, FontReportsNameTheStylesAndLabelsThatDrawEachText)
{
    struct
    {
        const char* field;
        int edition;
        std::vector<std::string> fonts;
    } const cases[] = {
        {"Title", 1, {"DiaryObjectiveTitleActive_CE", "DiaryObjectiveTitleInactive_CE"}},
        {"Title", 5, {"DiaryObjectiveTitleActive", "DiaryObjectiveTitleInactive"}},
        {"Description", 0, {"DiaryObjectiveDescriptionActive_SE", "DiaryObjectiveDescriptionInactive_SE"}},
        {"Description", 2, {"DiaryObjectiveDescriptionActive_Extras", "DiaryObjectiveDescriptionInactive_Extras"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> fonts;
        EXPECT_TRUE(m_Objective->CollectTextKeys(c.field, c.edition, fonts));
        EXPECT_EQ(fonts, c.fonts) << c.field << " " << c.edition;
    }

    std::vector<std::string> fonts;
    EXPECT_FALSE(m_Generator->CollectTextKeys("Added objective label prefix", 0, fonts));
    auto added = Make<CLabel>("AddedLabel");
    added->SetFontName("Banner");
    Refer(m_Generator, "Added objective label", added);
    SetField(m_Generator, "Added objective label prefix", "NEW");
    SetField(m_Generator, "Objective title hint", "READ");
    EXPECT_TRUE(m_Generator->CollectTextKeys("Added objective label prefix", 0, fonts));
    EXPECT_EQ(fonts, std::vector<std::string>{"Banner"});
    EXPECT_FALSE(m_Generator->CollectTextKeys("Completed objective label prefix", 0, fonts));

    const SObjectiveFonts reported = m_Generator->GetObjectiveFonts();
    EXPECT_EQ(reported.m_ActiveTitle, "Active");
    EXPECT_EQ(reported.m_InactiveTitle, "Inactive");
    EXPECT_EQ(reported.m_AddedLabel, "Banner");
    EXPECT_EQ(reported.m_ActiveDescription, "Active");
    EXPECT_EQ(reported.m_InactiveDescription, "Inactive");

    FontTextList texts;
    m_Generator->CollectFontTexts(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::make_pair(std::string("Banner"), std::string("NEW"))),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::make_pair(std::string("HintFont"), std::string("READ"))),
              texts.end());
}

} // namespace
} // namespace Kelvo::test
