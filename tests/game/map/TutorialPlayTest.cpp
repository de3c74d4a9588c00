// A tutorial step as a player meets it: its map loaded as the game loads it,
// the step fading in over the room and pointing at the door, a click beside
// the door taken by nothing while the step holds the input, the click on the
// door hiding the step for good, and the room taking clicks again, through
// the input queue over real frames; run straight, saved and loaded on every
// step, left and entered again on every step, pivoted, and broken off at a
// drawn frame.
#include "game/map/TutorialObject.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/game/map/HighlightTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

const vec2 kDoorAt{450.0f, 340.0f};
const vec2 kShelfAt{750.0f, 340.0f};

class TutorialPlayTest : public GuideFixture, public ::testing::WithParamInterface<EPlayRun>
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        GuideFixture::SetUp();
        m_Play.m_Map = m_Map;
        m_Play.m_Source->clientSize = {1024.0f, 768.0f};
        ASSERT_TRUE(m_Play.Install());
        Author();
        m_Authored = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        TakeMapJournal();
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        m_Map = m_Play.m_Map;
        GuideFixture::TearDown();
    }

    // The door the step points at, whose click hides the step for good; a
    // shelf beside it whose click the room hears once the step is gone.
    void Author()
    {
        auto door = Kelvo::Test::LaidAt(Make<CWidget>("Door", "CWidget"), {400.0f, 300.0f}, {100.0f, 80.0f});
        auto shelf = Kelvo::Test::LaidAt(Make<CWidget>("Shelf", "CWidget"), {700.0f, 300.0f}, {100.0f, 80.0f});
        ASSERT_TRUE(door && shelf);
        AddJournalAction(shelf, "OnClick", "Shelf clicked");
        auto step = Make<CTutorialObject>("Tip", "CTutorialObject");
        ASSERT_TRUE(step);
        ASSERT_TRUE(Kelvo::Test::LaidAt(Make<CWidget>("Arrow", "CWidget", step), {420.0f, 200.0f}, {60.0f, 90.0f}));
        std::shared_ptr<IProperty> targets = Property(step, "Targets");
        ASSERT_TRUE(targets);
        targets->InsertElementId(0, door->GetGUID());
        for (const char* list : {"OnShow", "OnHide", "OnCommit"})
            AddJournalAction(step, list, std::string("Tip ") + list);
        auto clicked = m_Map->CreateObject("OnClickTarget1", CHierarchyObject::GetStaticTypeInfo(), step);
        auto hide = Make<CHierarchyObject>("Hide", "CHideTutorialAction", clicked);
        ASSERT_TRUE(hide);
        SetRef(hide, "Tutorial", step);
        Set(hide, "Finish", "1");
        step->OnLoad();
        step->Hide();
    }
    void Enter(const std::vector<uint8_t>& bytes, bool pivoted = false)
    {
        ASSERT_FALSE(bytes.empty());
        m_Play.m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        m_Play.m_Map = m_Map;
        if (pivoted) {
            ASSERT_NO_FATAL_FAILURE(Kelvo::Test::PivotInCentres(*m_Map, {"Door", "Shelf"}, {37.0f, 23.0f}));
        }
        m_Map->Activate();
        m_Play.Frame();
    }
    void SaveAndLoad()
    {
        const std::vector<uint8_t> saved = m_Play.LeaveAndWrite();
        m_Inventory->m_Blockers.clear();
        ASSERT_TRUE(m_Play.Install());
        Enter(saved);
    }

    std::shared_ptr<CTutorialObject> Step() const
    {
        return std::dynamic_pointer_cast<CTutorialObject>(m_Map->FindObjectByPath("Tip"));
    }
    // What the player meets of the step: shown or not, holding the input or
    // not, done with or not.
    std::string Seen() const
    {
        auto step = Step();
        if (!step)
            return "no step";
        return std::string(step->IsVisibleInTree() ? "shown" : "hidden") +
               (CTutorialObject::IsAnyTutorialActive() ? ", holding the input" : "") +
               (step->IsTutorialFinished() ? ", finished" : "");
    }
    // A click, then the frames; the step ends as asked and the room heard
    // what it should.
    SPlayStep Click(const std::string& what, vec2 at, int frames, std::string seen, std::vector<std::string> heard)
    {
        return {what, [this, at, frames, seen, heard] {
                    m_Play.Pointer().Click(at);
                    m_Play.Play(static_cast<float>(frames) * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Seen(), seen);
                    EXPECT_EQ(Heard(), heard);
                }};
    }
    // What the room heard, but for the step's own show: a load or an entry
    // shows a step that was showing again, which it tells afresh.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> heard = TakeMapJournal();
        std::erase(heard, "Tip OnShow");
        return heard;
    }
    std::vector<SPlayStep> Steps()
    {
        return {{"the step fades in",
                 [this] {
                     m_Play.Play(40 * CMapPlay::kFrameSeconds);
                     EXPECT_EQ(Seen(), "shown, holding the input");
                     Heard();
                 }},
                // Held by the step, the room takes no click beside the door.
                Click("click the shelf", kShelfAt, 2, "shown, holding the input", {}),
                Click("click the door", kDoorAt, 60, "hidden, finished", {"Tip OnHide", "Tip OnCommit"}),
                Click("click the shelf again", kShelfAt, 2, "hidden, finished", {"Shelf clicked"})};
    }
    Kelvo::Test::CPlayHost Host()
    {
        return m_Play.Host([this] { SaveAndLoad(); });
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        Enter(m_Authored, run == EPlayRun::Pivoted);
        if (HasFatalFailure())
            return {};
        Kelvo::Test::CPlayHost host = Host();
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_EQ(Seen(), "hidden, finished");
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }

    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
};

TEST_P(TutorialPlayTest, EndsAsTheStraightPlayDoes)
{
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

class TutorialDrawnFrameTest : public TutorialPlayTest
{
};

TEST_F(TutorialDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = Host();
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the tutorial step", host, [this] { Enter(m_Authored); }, [this] { return Steps(); },
        [this] { return Seen(); });
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, TutorialPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
