// The diary as a player meets it: a map authored with a diary, its button,
// a notes tab of hand-made pages and a tab of listed objectives is written
// and loaded as the game loads it; the player clicks through the input queue
// and the map runs real frames. The open, close and page-turn scenarios are
// timelines whose keys run the map's own actions.
#include "tests/game/diary/ObjectivePagesTestSupport.h"

#include "logic/actions/CallActions.h"
#include "logic/actions/DiaryActions.h"
#include "logic/actions/ObjectStateActions.h"
#include "scenario/FireActionsTrack.h"
#include "tests/game/diary/PlayThroughSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/PlayScript.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

const vec2 kDiaryButton{950.0f, 720.0f};
const vec2 kBackdrop{40.0f, 740.0f};
const vec2 kToNotes{120.0f, 30.0f};
const vec2 kToGoals{270.0f, 30.0f};
const vec2 kPrevious{620.0f, 630.0f};
const vec2 kNext{720.0f, 630.0f};
const vec2 kKeyLever{120.0f, 400.0f};
const vec2 kDoorLever{320.0f, 400.0f};

class DiaryPlayThroughTest : public ObjectivePagesTest
{
protected:
    void SetUp() override
    {
        ObjectivePagesTest::SetUp();
        m_Player.Start(m_Map);
        Author();
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    }

    void TearDown() override
    {
        m_Map->Deactivate();
        m_Player.Stop();
        ObjectivePagesTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> Widget(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent, const vec2& at,
                              const vec2& size)
    {
        return Kelvo::Test::LaidAt(Make<T>(name, parent), at, size);
    }
    // A button centred on the point whose click runs the action.
    template <class A>
    std::shared_ptr<A> ButtonRunning(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                     const vec2& centre)
    {
        auto button = Widget<CButton>(name, parent, centre - vec2(40.0f, 20.0f), {80.0f, 40.0f});
        auto list = Make<CHierarchyObject>("OnClick", button);
        return Make<A>(name + "Action", list);
    }
    // A timeline of 0.2 seconds whose one key, at 0.1 seconds, runs the action.
    template <class A>
    std::shared_ptr<A> TimelineRunning(const std::string& name)
    {
        auto timeline = Make<CScenario>(name);
        auto track = Make<CFireActionsTrack>("Track", timeline);
        auto key = Make<CKeyFireAction>("Key", track);
        key->SetTimeOffset(0.1f);
        auto end = Make<CKeyFireAction>("End", track);
        end->SetTimeOffset(0.2f);
        return Make<A>(name + "Action", Make<CHierarchyObject>("OnFire", key));
    }

    // The map as its author leaves it, before any play.
    void Author()
    {
        // Scene objects first, so that the diary covers them.
        auto keyLever = ButtonRunning<CUnlockDiaryObjectiveAction>("KeyLever", nullptr, kKeyLever);
        auto doorLever = ButtonRunning<CCompleteDiaryObjectiveAction>("DoorLever", nullptr, kDoorLever);

        MakeGenerator(1);
        m_Diary->PreloadResources(false);
        auto objective = MakeObjective("FindKey");
        m_Dictionary->m_Texts["FindKey_T"] = "Find the key";
        keyLever->m_Target = reference_ptr<CHierarchyObject>(objective);
        // The entries lie clear of the tab buttons.
        m_Areas[0]->SetPosition({300.0f, 200.0f});
        doorLever->m_Target = reference_ptr<CHierarchyObject>(objective);

        auto notes = Make<CDiaryTab>("Notes", m_Diary);
        auto active = Make<CWidget>("Active", notes);
        auto all = Make<CWidget>("All", notes);
        all->SetVisible(false);
        Refer(notes, "Active page widget", active);
        Refer(notes, "All pages widget", all);
        MakePage("First", all, true, 0);
        auto second = MakePage("Second", all, false);
        MakePage("Third", all, true, 5);
        auto clue = Make<CDiaryPageContent>("Clue", second);
        Refer(objective, "Associated page", second);
        auto unlockClue = Make<CUnlockDiaryEntryAction>("UnlockClue", keyLever->GetParent());
        unlockClue->m_Target = reference_ptr<IHierarchyObject>(clue);
        for (const char* event : {"OnFirstPageReached", "OnLastPageReached", "OnFirstPageLeaved", "OnLastPageLeaved"})
            AddAction(notes, event, std::string("Notes") + event);
        auto number = Make<CDiaryPageNumber>("PageNumber", notes);
        SetField(number, "Page number type", "2");
        SetField(number, "Display Page Count", "1");

        auto flip = TimelineRunning<CCallFunctionAction>("Flip");
        Refer(flip, "Object", notes);
        SetField(flip, "Function", "SwitchPages");
        Refer(notes, "Switch page scenario", flip->GetParent()->GetParent()->GetParent()->GetParent());
        auto previous = ButtonRunning<CChangeDiaryPageAction>("Previous", notes, kPrevious);
        Refer(previous, "Diary tab", notes);
        auto next = ButtonRunning<CChangeDiaryPageAction>("Next", notes, kNext);
        Refer(next, "Diary tab", notes);
        SetField(next, "Show next page", "1");
        ButtonRunning<CShowDiaryTabAction>("ToNotes", m_Diary, kToNotes)->m_Target = reference_ptr<CHierarchyObject>(notes);
        ButtonRunning<CShowDiaryTabAction>("ToGoals", m_Diary, kToGoals)->m_Target = reference_ptr<CHierarchyObject>(m_Tab);
        Refer(m_Generator, "Change to notes control", m_Diary->FindChild("ToNotes"));
        SetField(m_Generator, "Objective title hint", "TitleHint");

        auto button = Widget<CDiaryButton>("DiaryButton", nullptr, kDiaryButton - vec2(40.0f, 30.0f), {80.0f, 60.0f});
        Refer(m_Diary, "Diary button", button);
        auto open = TimelineRunning<CShowAction>("OpenDiary");
        open->m_Targets.emplace_back(m_Diary);
        Refer(button, "Open diary scenario", open->GetParent()->GetParent()->GetParent()->GetParent());
        auto close = TimelineRunning<CHideAction>("CloseDiary");
        close->m_Targets.emplace_back(m_Diary);
        Refer(button, "Close diary scenario", close->GetParent()->GetParent()->GetParent()->GetParent());
    }

    // The project's settle before a save, the map written compiled and read
    // into a new map that is then entered, as a loaded game is.
    void SaveAndLoad()
    {
        CPlayer::Settle(*m_Map);
        ASSERT_NO_FATAL_FAILURE(Reload());
        m_Player.SetMap(m_Map);
        m_Tab = Find<CDiaryTab>("Tab");
        m_Diary = Find<CDiary>("Diary");
        m_Notes = Find<CDiaryTab>("Notes");
        ASSERT_TRUE(m_Tab && m_Diary && m_Notes);
        m_Map->Activate();
        m_Player.Frame();
        TakeJournal();
    }

    template <class T>
    std::shared_ptr<T> Find(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(FindObjectiveNamedBelow(m_Map->GetRoot(), name));
    }

    void Click(const vec2& at) { m_Player.Click(at); }

    std::string ActivePage() const
    {
        auto active = Find<CWidget>("Active");
        return active && active->GetChildCount() == 1 ? active->GetChild(0)->GetName() : "-";
    }
    std::string PageNumber() const
    {
        auto label = Find<CDiaryPageNumber>("PageNumber");
        return label ? label->GetText() : "-";
    }
    int32_t ObjectiveState() const
    {
        auto objective = Find<CDiaryObjective>("FindKey");
        return objective ? objective->GetState() : -1;
    }

    CPlayer m_Player;
    std::shared_ptr<CDiaryTab> m_Notes;
};

TEST_F(DiaryPlayThroughTest, APlayerOpensTheDiaryFromItsButtonBrowsesTabsAndPagesAndClosesIt)
{
    EXPECT_FALSE(m_Diary->IsVisibleFlagSet()) << "the first load of a game map hides the diary";
    EXPECT_EQ(ActivePage(), "First");

    Click(kDiaryButton);
    EXPECT_TRUE(m_Diary->IsShown()) << "the open scenario shows the diary";
    EXPECT_EQ(TakeJournal(), "block close hints") << "the inventory bar waits and hints end under the diary";

    Click(kToNotes);
    EXPECT_TRUE(m_Notes->IsVisibleInTree());
    EXPECT_FALSE(m_Tab->IsVisibleInTree());
    EXPECT_EQ(PageNumber(), "1 / 2");
    Click(kNext);
    EXPECT_EQ(ActivePage(), "Third") << "the switch scenario's key attaches the next page";
    EXPECT_EQ(PageNumber(), "2 / 2");
    EXPECT_EQ(TakeJournal(), "NotesOnFirstPageLeaved NotesOnLastPageReached");
    Click(kNext);
    EXPECT_EQ(ActivePage(), "Third") << "no page after the last";
    Click(kPrevious);
    EXPECT_EQ(ActivePage(), "First");
    EXPECT_EQ(TakeJournal(), "NotesOnLastPageLeaved NotesOnFirstPageReached");

    Click(kBackdrop);
    EXPECT_FALSE(m_Diary->IsShown()) << "a click on the backdrop closes the diary through its button";
    EXPECT_EQ(TakeJournal(), "unblock close") << "the hidden diary gives the inventory bar back";
    Click(kNext);
    EXPECT_EQ(ActivePage(), "First") << "a closed diary takes no clicks";
}

TEST_F(DiaryPlayThroughTest, AnObjectiveCompletedWhileTheDiaryIsClosedIsSeenCompletedAndAllOfItSurvivesASave)
{
    Click(kKeyLever);
    EXPECT_EQ(ObjectiveState(), 1);
    EXPECT_TRUE(m_Diary->HasUnreadContent());
    EXPECT_FALSE(m_Diary->IsShown()) << "new content does not open the diary";
    EXPECT_EQ(ActivePage(), "Second") << "the page just unlocked is the current one";
    EXPECT_EQ(PageNumber(), "3 / 3");
    Click(kDoorLever);
    EXPECT_EQ(ObjectiveState(), 2);

    Click(kDiaryButton);
    ASSERT_TRUE(m_Diary->IsShown());
    EXPECT_FALSE(m_Diary->HasUnreadContent()) << "showing the diary reads its content";
    Click(kToGoals);
    auto title = Label("title_FindKey");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->IsVisibleInTree());
    EXPECT_EQ(title->GetColor(), color(0, 1, 0, 0.5f)) << "the completed objective shows in the inactive style";
    Click(kToNotes);
    Click(kPrevious);
    EXPECT_EQ(ActivePage(), "Third");
    Click(kBackdrop);
    ASSERT_FALSE(m_Diary->IsShown());

    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    EXPECT_FALSE(m_Diary->IsShown()) << "the saved diary was closed";
    EXPECT_FALSE(m_Diary->HasUnreadContent());
    EXPECT_EQ(ObjectiveState(), 2);
    EXPECT_EQ(ActivePage(), "Third") << "the saved page is attached again";
    ASSERT_EQ(m_Generator->GetEntries().size(), 1u);

    Click(kDiaryButton);
    ASSERT_TRUE(m_Diary->IsShown());
    EXPECT_TRUE(m_Notes->IsVisibleInTree()) << "the tab shown last is still shown";
    Click(kToGoals);
    title = Label("title_FindKey");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->IsVisibleInTree());
    EXPECT_EQ(title->GetColor(), color(0, 1, 0, 0.5f));
    EXPECT_EQ(title->GetText(), "FindKey_T");

    // A click on the title opens the objective's notes page in its tab.
    Click(title->LocalToGlobal({10.0f, 10.0f}, true));
    EXPECT_TRUE(m_Notes->IsVisibleInTree()) << "the notes control's click shows the notes tab";
    EXPECT_EQ(ActivePage(), "Second");
}

TEST_F(DiaryPlayThroughTest, TheButtonLightsUnderThePointerAndATitleShowsItsHint)
{
    auto button = Find<CDiaryButton>("DiaryButton");
    ASSERT_TRUE(button);
    m_Player.Move(kDiaryButton);
    EXPECT_TRUE(button->IsHighlightShown());
    m_Player.Move(kKeyLever);
    EXPECT_FALSE(button->IsHighlightShown());

    Click(kKeyLever);
    EXPECT_TRUE(button->IsNewContentShown()) << "the notice shows while the diary is closed";
    Click(kDiaryButton);
    EXPECT_FALSE(button->IsNewContentShown()) << "opening turns the notice off";
    Click(kToGoals);
    TakeJournal();
    auto title = Label("title_FindKey");
    ASSERT_TRUE(title);
    m_Player.Move(title->LocalToGlobal({10.0f, 10.0f}, true));
    EXPECT_EQ(TakeJournal(), "hint TitleHint");
    m_Player.Move(kBackdrop);
    EXPECT_EQ(TakeJournal(), "unhint");
}

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayTrace;
using Kelvo::Test::SPlayStep;

// One play of the diary, its tabs, pages and objectives run straight, with a
// save and a load after every step, with a leave and an entry of the
// location there instead, and with the diary, the notes tab and
// its page holder pivoted in their centres, the pointer aimed where things
// are drawn; the runs end alike.
class DiaryPlayRunTest : public DiaryPlayThroughTest,
                         public ::testing::WithParamInterface<EPlayRun>
{
protected:

    // Where the object of that name is drawn.
    vec2 Drawn(const std::string& name) const
    {
        auto object = Find<CHierarchyObject>(name);
        EXPECT_TRUE(object) << name;
        return object ? Kelvo::Test::DrawnCentre(*object) : vec2();
    }
    // A click on what the name names, its checks right after it.
    void ClickOn(const std::string& name, const std::function<void()>& checks)
    {
        SCOPED_TRACE("click " + name);
        Click(Drawn(name));
        checks();
    }
    // The project's settle before a save closes the diary (its button winds
    // the close scenario), so a step that opens the diary closes it too; the
    // diary closes, and what a lever starts runs, in the step's wait.
    std::vector<SPlayStep> Steps()
    {
        return {
            {"a visit to the notes and the goals",
             [this] {
                 ClickOn("DiaryButton", [this] { EXPECT_TRUE(m_Diary->IsShown()); });
                 ClickOn("ToNotes", [this] { EXPECT_EQ(PageNumber(), "1 / 2"); });
                 ClickOn("Next", [this] { EXPECT_EQ(ActivePage(), "Third"); });
                 ClickOn("Previous", [this] { EXPECT_EQ(ActivePage(), "First"); });
                 ClickOn("ToGoals", [this] { EXPECT_TRUE(m_Tab->IsVisibleInTree()); });
                 m_Player.ClickNow(kBackdrop);
             },
             kAfterFrames},
            {"the key lever",
             [this] {
                 EXPECT_FALSE(m_Diary->IsShown()) << "the click beside the page closed it";
                 ClickOn("KeyLever", [this] {
                     EXPECT_EQ(ObjectiveState(), 1);
                     EXPECT_EQ(ActivePage(), "Second");
                 });
             },
             kAfterFrames},
            {"the door lever", [this] { ClickOn("DoorLever", [this] { EXPECT_EQ(ObjectiveState(), 2); }); },
             kAfterFrames},
            {"a visit from the goals to the objective's page",
             [this] {
                 ClickOn("DiaryButton", [this] { EXPECT_FALSE(m_Diary->HasUnreadContent()); });
                 ClickOn("ToGoals", [this] { EXPECT_TRUE(Label("title_FindKey")->IsVisibleInTree()); });
                 ClickOn("title_FindKey", [this] {
                     EXPECT_TRUE(m_Notes->IsVisibleInTree());
                     EXPECT_EQ(ActivePage(), "Second");
                 });
                 m_Player.ClickNow(kBackdrop);
             },
             kAfterFrames},
        };
    }
    // Half a second of frames after a step's gestures.
    static constexpr int kAfterFrames = 25;
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        if (run == EPlayRun::Pivoted)
            for (const char* name : {"Diary", "Notes", "Active"}) {
                auto object = Find<CHierarchyObject2D>(name);
                EXPECT_TRUE(object) << name;
                if (object) {
                    object->SetPivotInCenter(true);
                    object->SetPosition(object->GetPosition() + vec2(37.0f, 23.0f));
                }
            }
        Kelvo::Test::CPlayHost host = m_Player.Host([this] { SaveAndLoad(); });
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_FALSE(m_Diary->IsShown());
        EXPECT_EQ(ObjectiveState(), 2);
        EXPECT_EQ(m_Generator->GetEntries().size(), 1u);
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }
};

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws after a step's gestures: the diary closing, or what a
// lever starts. A save closes the diary, so no break falls inside a visit.
class DiaryDrawnFrameTest : public DiaryPlayRunTest
{
};

TEST_F(DiaryDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = m_Player.Host([this] { SaveAndLoad(); });
    const auto restart = [this] {
        TearDown();
        m_Map = CHierarchy::Create(false);
        SetUp();
    };
    const auto probe = [this] {
        return "objective " + std::to_string(ObjectiveState()) + (m_Diary->IsShown() ? ", shown" : ", closed");
    };
    Kelvo::Test::SDrawnFramePlay play =
        Kelvo::Test::DrawnFramePlay("the diary", host, restart, [this] { return Steps(); }, probe);
    play.inWaitsOnly = true;
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

TEST_P(DiaryPlayRunTest, EndsAsTheStraightPlayDoes)
{
    // The restart authors the map and loads it again, as the set-up does.
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); },
                                           [this] {
                                               TearDown();
                                               m_Map = CHierarchy::Create(false);
                                               SetUp();
                                           });
}

INSTANTIATE_TEST_SUITE_P(Runs, DiaryPlayRunTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
