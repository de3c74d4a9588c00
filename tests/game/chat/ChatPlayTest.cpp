// A chat as the player holds it: the pointer goes through the input service's
// queue and the widget input manager, every step is followed by a frame of
// the map, and the map is written and read again in the middle.
#include "tests/game/chat/ChatTestSupport.h"
#include "game/project/Project.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/PlayScript.h"

#include "widgets/input/WidgetInputFactories.h"


namespace Kelvo::test {
namespace {

using ChatJournal = std::vector<std::string>;
using ChatTexts = std::vector<std::string>;

// A widget "Hero" whose click starts the chat "Talk": S0 offers "ask" (to S1)
// and "bye", which ends the chat but is offered only once S1 has been
// reached; S1 offers "thanks", which ends it.
class ChatPlayTest : public ChatFixture
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        ChatFixture::SetUp();
        m_Play.m_Map = m_Map;
        ASSERT_TRUE(m_Play.Install());

        auto s0 = State("S0");
        auto s1 = State("S1");
        Option(s0, "ask", s1);
        auto bye = Option(s0, "bye");
        auto list = m_Map->CreateObject("Conditions", CHierarchyObject::GetStaticTypeInfo(), bye);
        auto reached = std::dynamic_pointer_cast<CIsChatStateReachedCondition>(
            m_Map->CreateObjectEx("HeardS1", "CIsChatStateReachedCondition", list));
        ASSERT_TRUE(reached);
        SetRef(reached, "Target State", s1);
        Option(s1, "thanks");
        auto chat = Chat("Talk", s0);
        auto hero = Make<CWidget>("Hero", "CWidget");
        Set(hero, "Position", "500:300");
        Set(hero, "Width", "100");
        Set(hero, "Height", "100");
        auto onClick = m_Map->CreateObject("OnClick", CHierarchyObject::GetStaticTypeInfo(), hero);
        auto invoke = std::dynamic_pointer_cast<CInvokeChatAction>(
            m_Map->CreateObjectEx("Invoke", "CInvokeChatAction", onClick));
        ASSERT_TRUE(invoke);
        SetRef(invoke, "Target Chat", chat);
        Panel(2);
        Hear(s0, {"OnFirstShow", "OnShow"});
        Hear(s1, {"OnFirstShow", "OnShow"});
        Hear(chat, {"OnStart", "OnEnd"});
        Hear(m_Map->FindObjectByPath("Panel"), {"OnStartChat", "OnEndChat"});
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        if (m_Loaded)
            m_Loaded->Clear();
        ChatFixture::TearDown();
    }

    std::shared_ptr<CHierarchy> Playing() const { return m_Play.m_Map; }
    void Play(float seconds) { m_Play.Play(seconds); }
    void ClickHero() { m_Play.Pointer().Click({550.0f, 350.0f}); }
    void ClickAnswer(int index)
    {
        m_Play.Pointer().Click({kLabelX + 10.0f, kLabelTop + kLabelStep * static_cast<float>(index) + 10.0f});
    }
    std::string TextOf(const std::string& label) const
    {
        auto found = std::dynamic_pointer_cast<CLabel>(Playing()->FindObjectByPath(label));
        return found ? found->GetText() : "<none>";
    }
    ChatTexts Answers() const { return {TextOf("PanelLabel0"), TextOf("PanelLabel1")}; }
    std::shared_ptr<CChatState> StateOf(const std::string& name) const
    {
        return std::dynamic_pointer_cast<CChatState>(Playing()->FindObjectByPath(name));
    }
    void SaveAndLoad()
    {
        m_Header.reset();
        m_Labels.clear();
        m_Loaded = m_Play.SaveAndLoad();
        ASSERT_TRUE(m_Loaded && m_Loaded->FindObjectByPath("Hero"));
    }

    CMapPlay m_Play;
    std::shared_ptr<CHierarchy> m_Loaded;
};

TEST_F(ChatPlayTest, AClickOnTheCharacterOpensTheChatAndClickedAnswersLeadThroughIt)
{
    ClickHero();
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S0.OnFirstShow", "S0.OnShow", "Panel.OnStartChat", "Talk.OnStart"}));
    EXPECT_EQ(Answers(), (ChatTexts{"ask", ""})) << "\"bye\" waits for S1";
    ClickAnswer(0);
    EXPECT_TRUE(TakeMapJournal().empty()) << "the answers take no click while they fade in";

    Play(0.5f);
    ClickAnswer(0);
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S1.OnFirstShow", "S1.OnShow"}));
    Play(0.5f);
    EXPECT_EQ(TextOf("PanelHeader"), "S1.header");
    EXPECT_EQ(Answers(), (ChatTexts{"thanks", ""}));
    Play(0.5f);
    ClickAnswer(1);
    EXPECT_TRUE(TakeMapJournal().empty()) << "a label without an answer";
    ClickAnswer(0);
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Talk.OnEnd", "Panel.OnEndChat"}));
    Play(0.5f);
    EXPECT_FALSE(Playing()->FindObjectByPath("Panel")->IsVisibleInTree());
}

TEST_F(ChatPlayTest, TheStatesShownBeforeASaveStayReachedAfterTheLoad)
{
    ClickHero();
    Play(0.5f);
    ClickAnswer(0);
    Play(1.0f);
    ASSERT_TRUE(StateOf("S1")->IsReached());
    TakeMapJournal();

    // Saved while the chat shows S1: the chat itself is not kept, what was
    // heard is, and the chat ends with the save: the loaded map hears its
    // end at its first frame, once, so what its start began is undone.
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    EXPECT_TRUE(StateOf("S0")->IsReached());
    EXPECT_TRUE(StateOf("S1")->IsReached());
    EXPECT_FALSE(Playing()->FindObjectByPath("Panel")->IsVisibleInTree());
    EXPECT_EQ(CChatPanel::GetActive(), Playing()->FindObjectByPath("Panel"));
    ASSERT_TRUE(TakeMapJournal().empty()) << "nothing while it loads";
    // Loaded and saved again before it runs: the end still comes once.
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    Play(0.1f);
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Panel.OnEndChat"}));
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    Play(0.1f);
    EXPECT_TRUE(TakeMapJournal().empty()) << "a later save ends no chat";

    ClickHero();
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S0.OnShow", "Panel.OnStartChat", "Talk.OnStart"}))
        << "no first show again";
    EXPECT_EQ(Answers(), (ChatTexts{"ask", "bye"})) << "the condition on S1 holds after the load";
    Play(0.5f);
    ClickAnswer(1);
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Talk.OnEnd", "Panel.OnEndChat"}));
}

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayTrace;
using Kelvo::Test::SPlayStep;

// Two talks with the character run straight, with a save and a load after
// each, with a leave and an entry of the location there instead, and with the character and the answer labels pivoted in their
// centres, the pointer aimed where they are drawn; the runs end alike. A
// save ends a chat that runs (what was heard is kept), so a step here is a
// whole talk.
class ChatPlayRunTest : public ChatPlayTest,
                        public ::testing::WithParamInterface<EPlayRun>
{
protected:

    vec2 Drawn(const std::string& path, const vec2& fraction) const
    {
        auto object = Playing()->FindObjectByPath(path);
        EXPECT_TRUE(object) << path;
        return object ? Kelvo::Test::DrawnPoint(*object, fraction) : vec2();
    }
    void ClickDrawn(const std::string& path, const vec2& fraction = {0.1f, 0.25f})
    {
        m_Play.Pointer().Click(Drawn(path, fraction));
    }
    // Each talk ends with the panel fading away in the step's wait.
    std::vector<SPlayStep> Steps()
    {
        return {
            {"talk: ask, then thanks",
             [this] {
                 ClickDrawn("Hero", {0.5f, 0.5f});
                 Play(0.5f);
                 EXPECT_EQ(Answers(), (ChatTexts{"ask", ""}));
                 ClickDrawn("PanelLabel0");
                 Play(1.0f);
                 EXPECT_EQ(Answers(), (ChatTexts{"thanks", ""}));
                 ClickDrawn("PanelLabel0");
                 EXPECT_TRUE(StateOf("S1")->IsReached());
             },
             kPanelFadeFrames},
            {"talk: bye",
             [this] {
                 ClickDrawn("Hero", {0.5f, 0.5f});
                 Play(0.5f);
                 EXPECT_EQ(Answers(), (ChatTexts{"ask", "bye"}));
                 ClickDrawn("PanelLabel1");
             },
             kPanelFadeFrames},
        };
    }
    // Half a second.
    static constexpr int kPanelFadeFrames = 30;
    Kelvo::Test::CPlayHost Host()
    {
        // As the project saves, the map left first; each load meets an input
        // service made again, as a loaded game does.
        Kelvo::Test::CPlayHost host([this] { m_Play.Frame(); },
                                    [this] {
                                        CProject::LeaveMapForSwitch(*Playing());
                                        m_Play.Uninstall();
                                        ASSERT_TRUE(m_Play.Install());
                                        SaveAndLoad();
                                    },
                                    [this]() -> CHierarchy& { return *Playing(); },
                                    [this] {
                                        Kelvo::Test::LeaveForSwitchAndStart(*Playing());
                                        Playing()->Activate();
                                        m_Play.Frame();
                                    });
        host.CountFrames(m_Play.m_Frames);
        return host;
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        if (run == EPlayRun::Pivoted)
            Kelvo::Test::PivotInCentres(*Playing(), {"Hero", "PanelLabel0", "PanelLabel1"}, {37.0f, 23.0f});
        Kelvo::Test::CPlayHost host = Host();
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        const ChatJournal journal = TakeMapJournal();
        EXPECT_TRUE(!journal.empty() && journal.back() == "Panel.OnEndChat");
        EXPECT_FALSE(Playing()->FindObjectByPath("Panel")->IsVisibleInTree());
        EXPECT_TRUE(StateOf("S0")->IsReached());
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*Playing()));
        return trace;
    }
};

TEST_P(ChatPlayRunTest, EndsAsTheStraightPlayDoes)
{
    // The restart makes the fixture's map again.
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); },
                                           [this] {
                                               TearDown();
                                               m_Loaded.reset();
                                               m_Map = CHierarchy::Create(false);
                                               SetUp();
                                           });
}

// The two talks saved and loaded, or left and entered again, at a frame
// RapidCheck draws while the panel fades away after a talk: a save ends a
// chat that runs, so no break falls inside a talk.
class ChatDrawnFrameTest : public ChatPlayRunTest
{
};

TEST_F(ChatDrawnFrameTest, BrokenOffAtADrawnFrameTheTalksEndAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = Host();
    const auto restart = [this] {
        TearDown();
        m_Loaded.reset();
        m_Map = CHierarchy::Create(false);
        SetUp();
    };
    Kelvo::Test::SDrawnFramePlay play =
        Kelvo::Test::DrawnFramePlay("the chat", host, restart, [this] { return Steps(); },
                                    [this] { return StateOf("S1")->IsReached() ? "S1 reached" : "S1 not reached"; });
    play.inWaitsOnly = true;
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, ChatPlayRunTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
