#include "core/reflection/Property.h"
#include "game/achievements/BasicAchievement.h"
#include "game/achievements/EventAchievement.h"
#include "scenario/Scenario.h"
#include "tests/game/achievements/AchievementTestSupport.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

namespace Kelvo::test {
namespace {

bool IsCollectOf(const SGameEvent& event, const std::shared_ptr<CHierarchyObject>& subject)
{
    return event.ObjectKind == GAME_EVENT_OBJECT_ACHIEVEMENT && event.Action == GAME_EVENT_COLLECT &&
           event.Subject == subject && !event.TimeGiven;
}

using ContainerEvents = AchievementsFixture;

TEST_F(ContainerEvents, ANewCompletionIsAnnouncedReportedAndQueuedOnce)
{
    auto platform = std::make_shared<CAchvPlatform>();
    m_Core.SetPlatformService(platform);
    auto medal = Add<CEventAchievement>("Medal");
    Edit(medal, "GameCenter ID", "gc.medal", "Identifiers");
    auto other = Add<CEventAchievement>("Other");

    EXPECT_FALSE(Deliver(GAME_EVENT_OBJECT_ITEM, GAME_EVENT_COLLECT, medal));
    EXPECT_TRUE(m_Project->m_Events.empty());

    medal->Collect();
    ASSERT_EQ(m_Project->m_Events.size(), 1u);
    EXPECT_TRUE(IsCollectOf(m_Project->m_Events[0], medal));
    EXPECT_FALSE(medal->IsCompleted()) << "completes when the event arrives";
    m_Project->m_Events.clear();

    // The event about the achievement completes it; a completion by a
    // collect event announces nothing further.
    EXPECT_TRUE(Deliver(GAME_EVENT_OBJECT_ACHIEVEMENT, GAME_EVENT_COLLECT, medal));
    EXPECT_TRUE(medal->IsCompleted());
    EXPECT_FALSE(other->IsCompleted());
    EXPECT_TRUE(m_Project->m_Events.empty());
    EXPECT_EQ(platform->m_Notifier->m_Completed, (std::vector<std::string>{"gc.medal"}));

    // Completed achievements are offered nothing more; collecting again does nothing.
    medal->Collect();
    EXPECT_FALSE(Deliver(GAME_EVENT_OBJECT_ACHIEVEMENT, GAME_EVENT_COLLECT, medal));
    EXPECT_TRUE(m_Project->m_Events.empty());
    EXPECT_EQ(platform->m_Notifier->m_Completed.size(), 1u);
}

TEST_F(ContainerEvents, ACompletionByAnotherEventAnnouncesItselfAboutTheContainer)
{
    auto basic = Add<CBasicAchievement>("Basic");
    Edit(basic, "Type", "6", "Event");
    Edit(basic, "Category", "6", "Context");
    EXPECT_TRUE(Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE));
    ASSERT_EQ(m_Project->m_Events.size(), 1u);
    EXPECT_TRUE(IsCollectOf(m_Project->m_Events[0], m_Container));
}

TEST_F(ContainerEvents, DisabledOrExtrasDropEventsWhole)
{
    auto basic = Add<CBasicAchievement>("Basic");
    Edit(basic, "Type", "6", "Event");
    Edit(basic, "Category", "6", "Context");
    auto level = Make<CHierarchyObject>("Level");

    Edit(m_Container, "Enabled", "0");
    EXPECT_FALSE(Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, level));
    EXPECT_FALSE(Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE));
    EXPECT_TRUE(m_Container->GetContextStack().empty());
    EXPECT_FALSE(basic->IsCompleted());

    Edit(m_Container, "Enabled", "1");
    m_Project->m_ContentType = CAchievementContainer::kExtrasContent;
    EXPECT_FALSE(Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE));
    EXPECT_FALSE(basic->IsCompleted());
    Edit(m_Container, "Enabled In Extras", "1", "Content");
    EXPECT_TRUE(Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE));
}

TEST_F(ContainerEvents, EnterAndLeaveEventsOpenAndCloseContextLevels)
{
    auto scene = Make<CHierarchyObject>("Scene");
    auto puzzle = Make<CHierarchyObject>("Puzzle");
    auto roomA = Make<CHierarchyObject>("RoomA");
    auto roomB = Make<CHierarchyObject>("RoomB");
    const auto& stack = m_Container->GetContextStack();

    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, roomA);
    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, roomB);
    ASSERT_EQ(stack.size(), 1u) << "two levels in a row share one context level";
    EXPECT_EQ(stack[0].size(), 2u);

    Deliver(GAME_EVENT_OBJECT_HIDDEN_OBJECT, GAME_EVENT_ENTER, scene, GAME_EVENT_OUTCOME_NONE, 4.0f);
    Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_ENTER, puzzle);
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1][0].Subject, scene);
    EXPECT_EQ(stack[1][0].Time, 4.0f);

    // A leave that matches nothing of the top level changes nothing.
    Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_LEAVE, scene);
    EXPECT_EQ(stack.size(), 3u);
    Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_LEAVE, puzzle);
    EXPECT_EQ(stack.size(), 2u);
    Deliver(GAME_EVENT_OBJECT_HIDDEN_OBJECT, GAME_EVENT_LEAVE, scene);
    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_LEAVE, roomA);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0][0].Subject, roomB);

    // Without a current game content the stack stays as it is.
    m_Project->m_ContentType = -1;
    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_LEAVE, roomB);
    Deliver(GAME_EVENT_OBJECT_MINIGAME, GAME_EVENT_ENTER, puzzle);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].size(), 1u);
}

TEST_F(ContainerEvents, CompleteAllCompletesAndAnnouncesEachOpenAchievement)
{
    auto done = Add<CAchievement>("Done");
    done->SetProgress(1.0f);
    auto open = Add<CAchievement>("Open");
    auto basic = Add<CBasicAchievement>("Basic");
    m_Container->CompleteAll();
    EXPECT_TRUE(open->IsCompleted());
    EXPECT_TRUE(basic->IsCompleted());
    ASSERT_EQ(m_Project->m_Events.size(), 2u);
    EXPECT_TRUE(IsCollectOf(m_Project->m_Events[0], open));
    EXPECT_TRUE(IsCollectOf(m_Project->m_Events[1], basic));
}

TEST_F(ContainerEvents, ANewGameResetsOnlyWhatIsNotCompleted)
{
    auto done = Add<CAchievement>("Done");
    done->SetProgress(1.0f);
    auto open = Add<CAchievement>("Open");
    open->SetProgress(0.5f);
    m_Container->ResetUncompletedForNewGame();
    EXPECT_EQ(done->GetProgress(), 1.0f);
    EXPECT_EQ(open->GetProgress(), 0.0f);
}

TEST_F(ContainerEvents, TheContainerRegistersWithTheNodeUntilItGoes)
{
    EXPECT_EQ(m_Project->m_Container, m_Container);
    EXPECT_EQ(CAchievementContainer::GetInstance(), m_Container);
    m_Map->RemoveObject(m_Container);
    EXPECT_FALSE(m_Project->m_Container);
    EXPECT_FALSE(CAchievementContainer::GetInstance());
}

class ContainerPresentation : public AchievementsFixture
{
protected:
    void SetUp() override
    {
        AchievementsFixture::SetUp();
        m_Target = Make<CWidget>("Target");
        m_Template = Make<CScenario>("Template");
        m_Title = Make<CLabel>("Title", m_Template);
        m_Icon = Make<CPanel>("Icon", m_Template);
        SetReference("Scenario Target", m_Target);
        SetReference("Scenario", m_Template);
        SetReference("Title Label", m_Title);
        SetReference("Icon", m_Icon);
    }
    void SetReference(const std::string& field, const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property = m_Container->FindProperty(field, "Achievement Presentation");
        ASSERT_TRUE(property) << field;
        property->SetId(target ? target->GetGUID() : MESK_GUID());
    }
    std::shared_ptr<CEventAchievement> Completed(const std::string& name, bool onEnter = false)
    {
        auto achievement = Add<CEventAchievement>(name);
        Edit(achievement, "Title", name + ".title", "Description");
        Edit(achievement, "Icon Name", name + ".png", "Description");
        if (onEnter)
            Edit(achievement, "Present On Next Enter Event", "1", "Description");
        Deliver(GAME_EVENT_OBJECT_ACHIEVEMENT, GAME_EVENT_COLLECT, achievement);
        return achievement;
    }
    std::vector<std::shared_ptr<CScenario>> Clones() const
    {
        std::vector<std::shared_ptr<CScenario>> clones;
        for (int i = 0; i < m_Target->GetChildCount(); ++i)
            if (auto clone = std::dynamic_pointer_cast<CScenario>(m_Target->GetChild(i)))
                clones.push_back(clone);
        return clones;
    }
    static std::string TitleOf(const std::shared_ptr<CScenario>& clone)
    {
        auto label = std::dynamic_pointer_cast<CLabel>(clone->FindChild("Title"));
        return label ? label->GetText() : "(none)";
    }

    std::shared_ptr<CWidget> m_Target;
    std::shared_ptr<CScenario> m_Template;
    std::shared_ptr<CLabel> m_Title;
    std::shared_ptr<CPanel> m_Icon;
};

TEST_F(ContainerPresentation, ACompletedAchievementIsShownThroughAClone)
{
    Completed("Medal");
    auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(TitleOf(clones[0]), "Medal.title");
    auto icon = std::dynamic_pointer_cast<CPanel>(clones[0]->FindChild("Icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetTextureName(), "Medal.png");
    EXPECT_EQ(m_Title->GetText(), "") << "the template is emptied again";
    EXPECT_EQ(m_Icon->GetTextureName(), "");
    EXPECT_TRUE(m_Container->IsPresenting());
    EXPECT_TRUE(m_Container->GetPresentationQueue().empty());

    // A second one waits for the first presentation's end, whatever events come.
    Completed("Cup");
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
    EXPECT_EQ(Clones().size(), 1u);
    clones[0]->FireTrigger("OnEnd");
    clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(TitleOf(clones[1]), "Cup.title");

    // A clone that went without ending lets the next event present again.
    Completed("Plate");
    m_Map->RemoveObject(clones[1]);
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
    clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(TitleOf(clones[1]), "Plate.title");
}

TEST_F(ContainerPresentation, PresentOnNextEnterEventWaitsForAnEnter)
{
    Completed("Medal", true);
    EXPECT_TRUE(Clones().empty());
    EXPECT_EQ(m_Container->GetPresentationQueue().size(), 1u);
    EXPECT_FALSE(m_Container->IsPresenting());

    Deliver(GAME_EVENT_OBJECT_LEVEL, GAME_EVENT_ENTER, m_Target);
    ASSERT_EQ(Clones().size(), 1u);
    EXPECT_TRUE(m_Container->GetPresentationQueue().empty());
}

TEST_F(ContainerPresentation, AnAchievementReadyNowIsShownPastOneThatWaits)
{
    Completed("Waiting", true);
    Completed("Ready");
    auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(TitleOf(clones[0]), "Ready.title");
    EXPECT_EQ(m_Container->GetPresentationQueue().size(), 1u);
}

TEST_F(ContainerPresentation, ATargetOutsideTheHudMapKeepsTheQueue)
{
    auto elsewhere = CHierarchy::Create(false);
    m_Project->m_Hud = elsewhere;
    Completed("Medal");
    EXPECT_TRUE(Clones().empty());
    EXPECT_EQ(m_Container->GetPresentationQueue().size(), 1u);

    m_Project->m_Hud = m_Map;
    Deliver(GAME_EVENT_OBJECT_HINT, GAME_EVENT_USE);
    EXPECT_EQ(Clones().size(), 1u);
    elsewhere->Clear();
}

TEST_F(ContainerPresentation, WithoutATemplateTheQueueIsDropped)
{
    SetReference("Scenario", nullptr);
    Completed("Medal");
    EXPECT_TRUE(m_Container->GetPresentationQueue().empty());
    EXPECT_TRUE(Clones().empty());

    // The debug command presents the first achievement, completed or not.
    SetReference("Scenario", m_Template);
    Add<CEventAchievement>("Open");
    m_Container->DebugPresentFirstAchievement();
    auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(TitleOf(clones[0]), "Medal.title");
}

TEST_F(ContainerPresentation, EveryTitleIsReportedWithTheTitleLabelsFont)
{
    m_Title->SetFontName("Headline");
    auto medal = Add<CEventAchievement>("Medal");
    Edit(medal, "Title", "medal.title", "Description");
    Edit(medal, "Description", "medal.text", "Description");
    auto cup = Add<CEventAchievement>("Cup");
    Edit(cup, "Title", "cup.title", "Description");
    FontTextList texts;
    m_Container->CollectFontTexts(texts);
    const FontTextList expected = {{"Headline", "medal.title"}, {"Headline", "cup.title"}};
    EXPECT_EQ(texts, expected) << "no description label, no description";
}

} // namespace
} // namespace Kelvo::test
