// A page container as a player meets it: its map loaded as the game loads
// it, the player paging forward and back with the next and previous buttons
// through the input queue over real frames; run straight, saved and loaded
// on every page, left and entered again on every page, and with the
// container and its buttons pivoted.
#include "game/dialogs/PageContainer.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

constexpr int kContainerPages = 3;
// Frames after a click: the page fades last 0.125 s.
constexpr int kContainerTurnFrames = 25;

class PageContainerPlayTest : public GameMapFixture, public ::testing::WithParamInterface<EPlayRun>
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Play.m_Map = m_Map;
        ASSERT_TRUE(m_Play.Install());
        Author();
        m_Authored = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        m_Map = m_Play.m_Map;
        GameMapFixture::TearDown();
    }

    // A three-page container with its buttons below it, each button's click
    // turning the container's page as an author wires it.
    void Author()
    {
        auto book = Kelvo::Test::LaidAt(Make<CPageContainer>("Book", "CPageContainer"), {200.0f, 100.0f},
                                        {600.0f, 400.0f});
        ASSERT_TRUE(book);
        for (int page = 1; page <= kContainerPages; ++page)
            Kelvo::Test::LaidAt(Make<CWidget>("Page" + std::to_string(page), "CPage", book), {0.0f, 0.0f},
                                {600.0f, 400.0f});
        for (const auto& [name, at, action] : {std::tuple{"Next", vec2{850.0f, 600.0f}, "CShowNextPageAction"},
                                               std::tuple{"Prev", vec2{70.0f, 600.0f}, "CShowPrevPageAction"}}) {
            auto button = Kelvo::Test::LaidAt(Make<CWidget>(name, "CWidget"), at, {80.0f, 40.0f});
            ASSERT_TRUE(button);
            auto list = m_Map->CreateObject("OnClick", CHierarchyObject::GetStaticTypeInfo(), button);
            auto turn = Make<CHierarchyObject>("Turn", action, list);
            ASSERT_TRUE(turn);
            SetRef(turn, "Page Container", book);
            SetRef(book, std::string(name) + " Page Button", button);
        }
    }
    // The bytes read into a new map as the game reads a map, and entered.
    void Enter(const std::vector<uint8_t>& bytes, bool pivoted = false)
    {
        ASSERT_FALSE(bytes.empty());
        m_Play.m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        m_Play.m_Map = m_Map;
        if (pivoted) {
            ASSERT_NO_FATAL_FAILURE(Kelvo::Test::PivotInCentres(*m_Map, {"Book", "Next", "Prev"}, {37.0f, 23.0f}));
        }
        m_Map->Activate();
        m_Play.Frame();
    }
    // As the project saves: the map settled and left, then loaded into an
    // input service made again.
    void SaveAndLoad()
    {
        const std::vector<uint8_t> saved = m_Play.LeaveAndWrite();
        ASSERT_TRUE(m_Play.Install());
        Enter(saved);
    }

    std::shared_ptr<CPageContainer> Book() const
    {
        return std::dynamic_pointer_cast<CPageContainer>(m_Map->FindObjectByPath("Book"));
    }
    int32_t Page() const { return Book() ? Book()->GetCurrentPage() : -1; }
    std::shared_ptr<CWidget> Button(const std::string& name) const
    {
        return std::dynamic_pointer_cast<CWidget>(m_Map->FindObjectByPath(name));
    }
    // Hidden, or shown at full alpha: never shown but invisible.
    void ExpectButton(const std::string& name, bool shown) const
    {
        auto button = Button(name);
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->IsVisibleInTree(), shown) << name;
        if (shown) {
            EXPECT_FLOAT_EQ(button->GetColor().a, 1.0f) << name;
        }
    }

    // A click where the button is drawn, from the page given to the page
    // expected once the fades are over.
    SPlayStep Click(const std::string& button, int32_t from, int32_t to)
    {
        return {"click " + button + " on page " + std::to_string(from),
                [this, button, from, to] {
                    ASSERT_EQ(Page(), from);
                    ExpectButton("Prev", from != 1);
                    ExpectButton("Next", from != kContainerPages);
                    m_Play.Pointer().Click(Kelvo::Test::DrawnCentre(*Button(button)));
                    m_Play.Play(kContainerTurnFrames * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Page(), to);
                }};
    }
    std::vector<SPlayStep> Steps()
    {
        return {
            Click("Next", 1, 2), Click("Next", 2, 3),
            // The last page: the next button is gone and takes no click.
            Click("Next", 3, 3), Click("Prev", 3, 2), Click("Prev", 2, 1),
            Click("Prev", 1, 1), Click("Next", 1, 2),
        };
    }
    // The play's frames, save, map and leave with entry.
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
        EXPECT_EQ(Page(), 2);
        ExpectButton("Prev", true);
        ExpectButton("Next", true);
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }

    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
};

TEST_P(PageContainerPlayTest, EndsAsTheStraightPlayDoes)
{
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws, a page fading out or in as often as not.
class PageContainerDrawnFrameTest : public PageContainerPlayTest
{
};

TEST_F(PageContainerDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = Host();
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the page container", host, [this] { Enter(m_Authored); }, [this] { return Steps(); },
        [this] { return "page " + std::to_string(Page()); });
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, PageContainerPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
