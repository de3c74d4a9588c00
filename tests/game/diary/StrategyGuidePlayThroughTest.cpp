// The strategy guide as a player meets it: its map loaded as the game loads
// it and entered, the player clicking the previous, next and back widgets and
// a chapter entry of the contents, and flicking the page aside with a finger,
// all through the input queue over real frames.
#include "tests/game/diary/StrategyGuideTestSupport.h"

#include "tests/game/diary/PlayThroughSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/PlayScript.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::test {
namespace {

const vec2 kPrev{140.0f, 670.0f};
const vec2 kGuideNext{840.0f, 670.0f};
const vec2 kBack{490.0f, 670.0f};
const vec2 kChapterTwo{250.0f, 220.0f};

class StrategyGuidePlayThroughTest : public StrategyGuideTest
{
protected:
    void SetUp() override
    {
        StrategyGuideTest::SetUp();
        m_Player.Start(m_Map);
        Author();
        m_Authored = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        ASSERT_NO_FATAL_FAILURE(Enter(m_Authored));
    }
    void TearDown() override
    {
        m_Map->Deactivate();
        m_Player.Stop();
        StrategyGuideTest::TearDown();
    }

    void Place(const std::shared_ptr<CWidget>& widget, const vec2& centre, const vec2& size)
    {
        widget->SetPosition(centre - size * 0.5f);
        widget->SetWidth(size.x);
        widget->SetHeight(size.y);
    }
    // A guide over the screen: contents and pages above, the widgets below.
    void Author()
    {
        MakeGuide();
        m_Guide->SetWidth(1024.0f);
        m_Guide->SetHeight(768.0f);
        m_Template->SetWidth(600.0f);
        m_Template->SetHeight(500.0f);
        MakeNavigation();
        MakeContents();
        m_Contents->SetWidth(600.0f);
        m_Contents->SetHeight(500.0f);
        for (const auto& [widget, at] : {std::pair{m_Prev, kPrev}, {m_Next, kGuideNext}, {m_Back, kBack}})
            Place(widget, at, {80.0f, 40.0f});
        AddChapter("One", {"a1", "a2", "a3", "a4", "a5"});
        auto two = AddChapter("Two", {"b1"});
        auto entry = Make<CButton>("ToTwo", m_Contents);
        Place(entry, kChapterTwo, {100.0f, 40.0f});
        auto action = Make<CShowStrategyGuideChapterAction>("ShowTwo", Make<CHierarchyObject>("OnClick", entry));
        Refer(action, "Target", m_Guide);
        Refer(action, "Chapter", two);
    }
    // What the project does before a save, then the map reloaded and entered.
    void SaveAndLoad()
    {
        CPlayer::Settle(*m_Map);
        ReloadAndEnter();
    }
    // The map written compiled and read into a new map, which is entered as
    // the game enters a loaded map.
    void ReloadAndEnter() { Enter(Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled)); }
    // The bytes read into a new map, its objects at the paths given their
    // pivots in their centres and moved off the grid, and the map entered.
    void Enter(const std::vector<uint8_t>& bytes, const std::vector<std::string>& pivots = {})
    {
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Guide.reset();
        m_Counter.reset();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        ASSERT_NO_FATAL_FAILURE(Kelvo::Test::PivotInCentres(*m_Map, pivots, {37.0f, 23.0f}));
        m_Guide = std::dynamic_pointer_cast<CStrategyGuide>(m_Map->FindObjectByPath("Guide"));
        m_Counter = std::dynamic_pointer_cast<CDynamicLabel>(m_Map->FindObjectByPath("Guide.Counter"));
        ASSERT_TRUE(m_Guide && m_Counter);
        m_Player.SetMap(m_Map);
        m_Map->Activate();
        m_Player.Frame();
    }
    // The guide's page objects besides its contents.
    size_t ContentPages() const
    {
        size_t pages = 0;
        for (int i = 0; i < m_Guide->GetChildCount(); ++i)
            if (auto page = std::dynamic_pointer_cast<CStrategyGuidePage>(m_Guide->GetChild(i)))
                pages += page->GetName() == "Contents" ? 0 : 1;
        return pages;
    }
    // The contents of the pages on show, in child order.
    std::string Shown() const
    {
        std::string shown;
        for (int i = 0; i < m_Guide->GetChildCount(); ++i) {
            auto page = std::dynamic_pointer_cast<CStrategyGuidePage>(m_Guide->GetChild(i));
            if (page && page->IsVisibleInTree() && page->GetColor().a > 0.0f)
                shown += (shown.empty() ? "" : " + ") + LabelText(page, "Content");
        }
        return shown;
    }

    CPlayer m_Player;
    std::vector<uint8_t> m_Authored;
};

TEST_F(StrategyGuidePlayThroughTest, APlayerLeafsThroughTheGuideWithItsWidgetsItsContentsAndAFlick)
{
    EXPECT_EQ(Counter(), "1 / 4");
    EXPECT_EQ(Shown(), "<none>") << "the contents page alone";
    m_Player.Click(kGuideNext);
    EXPECT_EQ(Counter(), "2 / 4");
    EXPECT_EQ(m_Guide->GetCurrentPageIndex(), 1);
    EXPECT_EQ(Shown(), "a1\\na2\\na3") << "the contents faded out, the first page faded in";
    m_Player.Click(kGuideNext);
    EXPECT_EQ(Counter(), "3 / 4");
    EXPECT_EQ(Shown(), "a4\\na5") << "the other page instance";
    m_Player.Click(kBack);
    EXPECT_EQ(Counter(), "1 / 4") << "back to the contents";

    m_Player.Click(kChapterTwo);
    EXPECT_EQ(Counter(), "4 / 4") << "the contents' entry turns to its chapter";
    m_Player.Click(kGuideNext);
    EXPECT_EQ(Counter(), "4 / 4") << "no page after the last";

    // A finger moved quickly to the right turns one page back.
    m_Player.TouchDrag(CQueuedPointer::Line({400.0f, 600.0f}, {700.0f, 600.0f}, 5));
    EXPECT_EQ(Counter(), "3 / 4");
    m_Player.TouchDrag(CQueuedPointer::Line({700.0f, 600.0f}, {400.0f, 600.0f}, 5));
    EXPECT_EQ(Counter(), "4 / 4");
}

// The template's copy is saved with the map, on show: each load finds it
// again, so the guide keeps its two page objects and shows one page, the one
// it showed when it was saved, on the same page object.
TEST_F(StrategyGuidePlayThroughTest, SavedAndLoadedTwiceTheGuideKeepsItsTwoPagesAndShowsOne)
{
    m_Player.Click(kGuideNext);
    ASSERT_EQ(Shown(), "a1\\na2\\na3");
    ASSERT_EQ(m_Guide->GetShownPage(), m_Guide->GetPageInstance(1)) << "the copy is on show";
    ASSERT_EQ(ContentPages(), 2u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        EXPECT_EQ(ContentPages(), 2u) << "no second copy";
        EXPECT_EQ(Counter(), "2 / 4") << "the page shown at the save";
        EXPECT_EQ(Shown(), "a1\\na2\\na3") << "that page alone, no stale page";
        EXPECT_EQ(m_Guide->GetShownPage(), m_Guide->GetPageInstance(1)) << "on the copy again";
        m_Player.Click(kGuideNext);
        EXPECT_EQ(Shown(), "a4\\na5");
        m_Player.Click(kPrev);
        EXPECT_EQ(Shown(), "a1\\na2\\na3");
        EXPECT_EQ(ContentPages(), 2u);
    }
}

// The location left through the project's map switch and entered again,
// twice: the guide shows the page it showed, on the same page object.
TEST_F(StrategyGuidePlayThroughTest, LeftAndEnteredAgainTheGuideShowsItsPageOnThePageObjectItWasOn)
{
    m_Player.Click(kGuideNext);
    ASSERT_EQ(m_Guide->GetShownPage(), m_Guide->GetPageInstance(1)) << "the copy is on show";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
        m_Map->Activate();
        m_Player.Frame();
        EXPECT_EQ(Counter(), "2 / 4");
        EXPECT_EQ(Shown(), "a1\\na2\\na3");
        EXPECT_EQ(m_Guide->GetShownPage(), m_Guide->GetPageInstance(1)) << "on the copy again";
        EXPECT_FALSE(m_Guide->GetPageInstance(0)->IsVisibleInTree()) << "the other page object hidden";
    }
    m_Player.Click(kGuideNext);
    EXPECT_EQ(Shown(), "a4\\na5");
    EXPECT_EQ(m_Guide->GetShownPage(), m_Guide->GetPageInstance(0)) << "the next page on the other object";
}

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

// One play of the guide's widgets, contents and flicks run straight, with a
// save and a load after every step, with a leave and an entry of the
// location there instead, and with the guide, its pages and the
// contents' entry pivoted in their centres, the pointer aimed where they are
// drawn; the runs agree after every step.
class StrategyGuidePlayRunTest : public StrategyGuidePlayThroughTest,
                                         public ::testing::WithParamInterface<EPlayRun>
{
protected:
    // The step that ends with the pages half faded.
    static constexpr size_t kMidFade = 1;

    vec2 Drawn(const std::string& path) const
    {
        auto object = m_Map->FindObjectByPath(path);
        EXPECT_TRUE(object) << path;
        return object ? Kelvo::Test::DrawnCentre(*object) : vec2();
    }
    // A click on the widget at the path, the page shown before it checked
    // first, the page number right after it; the frames of the fade follow.
    SPlayStep Turn(const std::string& path, const std::string& shownBefore, const std::string& counter, int frames = 25)
    {
        return {"click " + path, [this, path, shownBefore, counter] {
                    EXPECT_EQ(Shown(), shownBefore);
                    m_Player.ClickNow(Drawn(path));
                    EXPECT_EQ(Counter(), counter);
                },
                frames};
    }
    // A finger moved quickly across the guide's middle, by dx.
    SPlayStep Flick(float dx, const std::string& counter)
    {
        return {"flick", [this, dx, counter] {
                    const vec2 from = Drawn("Guide") - vec2(dx * 0.5f, -150.0f);
                    m_Player.TouchDrag(CQueuedPointer::Line(from, from + vec2(dx, 0.0f), 5));
                    EXPECT_EQ(Counter(), counter);
                }};
    }
    std::vector<SPlayStep> Steps()
    {
        return {
            Turn("Guide.Next", "<none>", "2 / 4"),
            // Saved while the pages cross-fade (kMidFade).
            Turn("Guide.Next", "a1\\na2\\na3", "3 / 4", 2),
            Kelvo::Test::Wait(23),
            Turn("Guide.Back", "a4\\na5", "1 / 4"),
            Turn("Guide.Contents.ToTwo", "<none>", "4 / 4"),
            Flick(300.0f, "3 / 4"),
            Turn("Guide.Prev", "a4\\na5", "2 / 4"),
        };
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        const std::vector<std::string> pivots = {"Guide", "Guide.Template", "Guide.Contents", "Guide.Contents.ToTwo"};
        Enter(m_Authored, run == EPlayRun::Pivoted ? pivots : std::vector<std::string>{});
        if (HasFatalFailure())
            return {};
        Kelvo::Test::CPlayHost host = m_Player.Host([this] { SaveAndLoad(); });
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_EQ(Shown(), "a1\\na2\\na3");
        EXPECT_EQ(ContentPages(), 2u);
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }
};

// A page turned away keeps the lines of the text it showed, which is not
// stored: the guide writes a page's text when it shows it again, so a loaded
// hidden page has none. What is hidden is drawn over nothing.
void DropHiddenDrawingOrder(SPlayTrace& trace)
{
    for (Kelvo::Test::SWholeState& state : trace.states)
        for (Kelvo::Test::SObjectState& object : state.objects) {
            auto& items = object.items;
            const bool hidden = std::any_of(items.begin(), items.end(), [](const Kelvo::Test::SStateItem& item) {
                return item.name == "shown" && item.text == "no";
            });
            if (hidden)
                std::erase_if(items, [](const Kelvo::Test::SStateItem& item) { return item.name == "drawn order"; });
        }
}

TEST_P(StrategyGuidePlayRunTest, EndsAsTheStraightPlayDoes)
{
    SPlayTrace straight = Run(EPlayRun::Straight);
    if (GetParam() == EPlayRun::Straight || HasFatalFailure())
        return;
    SPlayTrace varied = Run(GetParam());
    if (HasFatalFailure())
        return;
    // The straight play is caught mid-fade after that step, where a save or
    // a leave settles the fade: the states compare again after the wait that
    // follows.
    if (GetParam() == EPlayRun::Saved || GetParam() == EPlayRun::Reentered)
        for (SPlayTrace* trace : {&straight, &varied}) {
            ASSERT_GT(trace->states.size(), kMidFade);
            trace->steps.erase(trace->steps.begin() + kMidFade);
            trace->states.erase(trace->states.begin() + kMidFade);
        }
    for (SPlayTrace* trace : {&straight, &varied})
        DropHiddenDrawingOrder(*trace);
    Kelvo::Test::ExpectSameTrace(straight, varied);
}

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws, the pages cross-fading as often as not.
class StrategyGuideDrawnFrameTest : public StrategyGuidePlayRunTest
{
};

TEST_F(StrategyGuideDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = m_Player.Host([this] { SaveAndLoad(); });
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the strategy guide", host, [this] { Enter(m_Authored); }, [this] { return Steps(); },
        [this] { return Counter() + " " + Shown(); });
    // A page turned away keeps the lines of a text that is not stored.
    play.normalise = [](Kelvo::Test::SPlayRecord& record) {
        Kelvo::Test::EditWholeStates(record, [](Kelvo::Test::SWholeState& state) {
            Kelvo::Test::SPlayTrace trace;
            trace.Add("", std::move(state));
            DropHiddenDrawingOrder(trace);
            state = std::move(trace.states.front());
        });
    };
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, StrategyGuidePlayRunTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
