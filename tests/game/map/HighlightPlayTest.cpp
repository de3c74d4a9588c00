// A highlight as a player meets it: its map loaded as the game loads it, the
// player clicking the bell whose action shows it, watching it fade in and
// type its caption and clicking it away, through the
// input queue over real frames; run straight, saved and loaded on every
// step, left and entered again on every step, pivoted, and broken off at a
// drawn frame.
#include "game/map/HighLight.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/game/map/HighlightTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "widgets/Label.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

class HighlightPlayTest : public GuideFixture, public ::testing::WithParamInterface<EPlayRun>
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
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        m_Map = m_Play.m_Map;
        GuideFixture::TearDown();
    }

    // The bell, whose click invokes the highlight over the room; the
    // highlight's caption typed at its speed, shown until a click.
    void Author()
    {
        auto bell = Kelvo::Test::LaidAt(Make<CWidget>("Bell", "CWidget"), {400.0f, 300.0f}, {100.0f, 80.0f});
        ASSERT_TRUE(bell);
        auto holder = Make<CWidget>("Holder", "CWidget");
        auto highlight = Make<CHighLight>("HL", "CHighLight", holder);
        auto label = Make<CLabel>("Caption", "CLabel");
        ASSERT_TRUE(holder && highlight && label);
        label->SetTextKey("Ring the bell");
        SetRef(highlight, "Label", label);
        Set(highlight, "Show time", "30");
        AddJournalAction(highlight, "OnShow", "ShowAction");
        AddJournalAction(highlight, "OnHLFinished", "FinishedAction");
        auto list = m_Map->CreateObject("OnClick", CHierarchyObject::GetStaticTypeInfo(), bell);
        auto invoke = Make<CHierarchyObject>("Invoke", "CInvokeHLAction", list);
        ASSERT_TRUE(invoke);
        SetRef(invoke, "Highlight", highlight);
    }
    void Enter(const std::vector<uint8_t>& bytes, bool pivoted = false)
    {
        ASSERT_FALSE(bytes.empty());
        m_Play.m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        m_Play.m_Map = m_Map;
        if (pivoted) {
            ASSERT_NO_FATAL_FAILURE(Kelvo::Test::PivotInCentres(*m_Map, {"Bell"}, {37.0f, 23.0f}));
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

    std::shared_ptr<CHighLight> Highlight() const
    {
        std::shared_ptr<IHierarchyObjectCollection> found = m_Map->FindObjectsByType(CHighLight::GetStaticTypeInfo());
        return found && found->GetCount() == 1 ? std::dynamic_pointer_cast<CHighLight>(found->GetAt(0)) : nullptr;
    }
    // What the player sees of the highlight: on or off, fading, its caption.
    std::string Seen() const
    {
        auto highlight = Highlight();
        auto label = std::dynamic_pointer_cast<CLabel>(m_Map->FindObjectByPath("Caption"));
        if (!highlight || !label)
            return "no highlight";
        return std::string(highlight->IsActive() ? "on" : "off") + (highlight->IsFadingIn() ? ", fading in" : "") +
               (highlight->IsFadingOut() ? ", fading out" : "") + ", \"" + label->GetText() + "\"";
    }
    // A break while the highlight runs settles it, as a save settles what
    // is busy: it runs to its end, and is off with its whole caption after.
    SPlayStep Click(const std::string& what, vec2 at, int frames, std::string running)
    {
        return {what, [this, at, frames, running] {
                    m_Play.Pointer().Click(at);
                    m_Play.Play(static_cast<float>(frames) * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Seen(), m_BrokenWhileOn ? kEnded : running);
                }};
    }
    SPlayStep Typing(int frames, std::string running)
    {
        return {"the highlight fades in and types its caption", [this, frames, running] {
                    m_Play.Play(static_cast<float>(frames) * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Seen(), m_BrokenWhileOn ? kEnded : running);
                }};
    }
    std::vector<SPlayStep> Steps()
    {
        m_BrokenWhileOn = false;
        return {Click("click the bell", {450.0f, 340.0f}, 2, "on, fading in, \"\""),
                Typing(30, "on, \"Ring the be\""), Typing(60, "on, \"Ring the bell\""),
                // Outside the HUD's map one click ends it at once.
                Click("click the highlight away", {800.0f, 600.0f}, 1, kEnded),
                // Ended, it is not shown again.
                Click("click beside the bell", {200.0f, 600.0f}, 2, kEnded)};
    }
    // Notes whether a break came while the highlight ran.
    void Broken()
    {
        if (auto highlight = Highlight(); highlight && highlight->IsActive())
            m_BrokenWhileOn = true;
    }
    Kelvo::Test::CPlayHost Host()
    {
        Kelvo::Test::CPlayHost host([this] { m_Play.Frame(); },
                                    [this] {
                                        Broken();
                                        SaveAndLoad();
                                    },
                                    [this]() -> CHierarchy& { return *m_Map; },
                                    [this] {
                                        Broken();
                                        m_Play.LeaveAndEnterAgain();
                                    });
        host.CountFrames(m_Play.m_Frames);
        return host;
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
        EXPECT_EQ(Seen(), kEnded);
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }

    static constexpr const char* kEnded = "off, \"Ring the bell\"";
    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
    bool m_BrokenWhileOn = false;
};

TEST_P(HighlightPlayTest, EndsAsTheStraightPlayDoes)
{
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

class HighlightDrawnFrameTest : public HighlightPlayTest
{
};

TEST_F(HighlightDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = Host();
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the highlight", host, [this] { Enter(m_Authored); }, [this] { return Steps(); }, [this] { return Seen(); });
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, HighlightPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
