#include "tests/game/diary/DiaryTestSupport.h"

#include "logic/actions/DiaryTargets.h"
#include "scenario/SceneGameHooks.h"

namespace Kelvo::test {
namespace {

class DiaryPanelTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        MakeDiaryWithButton();
    }
};

TEST_F(DiaryPanelTest, TheFirstLoadOnAGameMapHidesItSilentlyAndASavedStateKeepsItsLook)
{
    HearTrigger(m_Diary, "OnHide");
    m_Diary->OnLoad();
    EXPECT_FALSE(m_Diary->IsVisibleFlagSet());
    EXPECT_TRUE(BoolField(m_Diary, "GameInitialized"));
    EXPECT_EQ(CDiary::GetInstance(), m_Diary);
    // Hiding releases the bar the button holds.
    EXPECT_EQ(TakeJournal(), "unblock close");

    m_Diary->SetVisible(true);
    TakeJournal();
    m_Diary->OnLoad();
    EXPECT_TRUE(m_Diary->IsVisibleFlagSet());
}

TEST_F(DiaryPanelTest, AToolsMapLeavesTheDiaryAsAuthored)
{
    auto diary = Make<CDiary>("Diary", nullptr, m_ToolsMap);
    diary->OnLoad();
    EXPECT_TRUE(diary->IsVisibleFlagSet());
    EXPECT_FALSE(BoolField(diary, "GameInitialized"));
}

TEST_F(DiaryPanelTest, TheDiaryLoadedLastIsTheOneTheGameReaches)
{
    auto second = Make<CDiary>("Second");
    second->OnLoad();
    m_Diary->OnLoad();
    EXPECT_EQ(CDiary::GetInstance(), m_Diary);
    m_Map->RemoveObject(m_Diary);
    m_Diary.reset();
    EXPECT_FALSE(CDiary::GetInstance());
}

TEST_F(DiaryPanelTest, ShownAndFullyShownGoByTheEffectiveAlpha)
{
    const struct
    {
        float alpha;
        bool shown;
        bool fully;
    } cases[] = {
        {1.0f, true, false}, {0.01f, false, false}, {0.02f, true, false}, {1.5f, true, true}, {0.0f, false, false},
    };
    auto holder = Make<CWidget>("Holder");
    m_Diary->SetParent(holder, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        m_Diary->SetAlpha(c.alpha);
        EXPECT_EQ(m_Diary->IsShown(), c.shown);
        EXPECT_EQ(m_Diary->IsFullyShown(), c.fully);
    }
    holder->SetVisible(false);
    EXPECT_FALSE(m_Diary->IsShown());
    EXPECT_FALSE(m_Diary->IsFullyShown());
}

TEST_F(DiaryPanelTest, ScenesAndTheBackKeyAskTheShownDiaryThroughTheirSlot)
{
    std::shared_ptr<ISceneDiary> hook = FindSceneGameHook<ISceneDiary>();
    ASSERT_TRUE(hook);
    m_Diary->OnLoad();
    EXPECT_FALSE(hook->IsShown());
    m_Diary->SetVisible(true);
    EXPECT_TRUE(hook->IsShown());
    auto* owner = dynamic_cast<IDiaryButtonOwner*>(hook.get());
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->GetDiaryButton(), m_Button);
    auto* opener = dynamic_cast<IDiaryOpener*>(owner->GetDiaryButton().get());
    ASSERT_TRUE(opener);
    EXPECT_FALSE(opener->IsOpenOrClosePlaying());
}

TEST_F(DiaryPanelTest, ALeftClickOrATouchOnTheBackdropClosesThroughTheButton)
{
    const struct
    {
        int32_t kind;
        const char* told;
    } cases[] = {
        {CLICK_RIGHT, ""},
        {CLICK_MIDDLE, ""},
        {CLICK_LEFT, "OnDiaryHide"},
        {CLICK_TOUCH, "OnDiaryHide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        m_Diary->OnClick(c.kind, vec2(10.0f, 10.0f));
        EXPECT_EQ(TakeJournal(), c.told);
    }
}

TEST_F(DiaryPanelTest, PreloadingForcesTheBackdropLook)
{
    m_Diary->SetAlpha(0.9f);
    m_Diary->SetWidth(10.0f);
    m_Diary->PreloadResources(true);
    EXPECT_EQ(m_Diary->GetColor().a, 0.9f);
    m_Diary->PreloadResources(false);
    EXPECT_EQ(m_Diary->GetColor().a, 0.5f);
    EXPECT_EQ(m_Diary->GetWidth(), 1024.0f);
    EXPECT_EQ(m_Diary->GetHeight(), 768.0f);
    EXPECT_EQ(m_Diary->GetTextureName(), "_blackTex.png");
    EXPECT_EQ(m_Diary->GetAlphaBlendMode(), 1);
}

TEST_F(DiaryPanelTest, OpeningAPageWithoutAPageStillFlagsAndTellsTheButton)
{
    auto tab = Make<CDiaryTab>("Tab", m_Diary);
    auto content = Make<CDiaryTestScenario>("Content");
    Refer(tab, "Content changed scenario", content);
    MakePage("Page", tab, true);
    tab->OnLoad();
    m_Diary->OpenPage(tab, nullptr);
    EXPECT_TRUE(m_Diary->HasUnreadContent());
    EXPECT_TRUE(m_Button->IsNewContentRequested());
    EXPECT_EQ(tab->GetCurrentPageIndex(), 0);
    // The queued tab scenario plays at the next step.
    m_Button->Update(0.05f);
    EXPECT_EQ(TakeJournal(), "Content:play");

    // Without a tab only the flag changes.
    m_Diary->MarkContentRead();
    EXPECT_FALSE(m_Button->IsNewContentRequested());
    m_Diary->OpenPage(nullptr, nullptr);
    EXPECT_TRUE(m_Diary->HasUnreadContent());
    EXPECT_FALSE(m_Button->IsNewContentRequested());
}

TEST_F(DiaryPanelTest, SettingTheButtonGoesThroughTheFieldAndIntroducesTheDiary)
{
    auto other = Make<CDiary>("Other");
    auto button = Make<CDiaryButton>("OtherButton");
    other->SetDiaryButton(reference_ptr<CDiaryButton>(button));
    EXPECT_EQ(other->GetDiaryButton(), button);
    EXPECT_EQ(button->GetDiary(), other);
}

} // namespace
} // namespace Kelvo::test
