#include "tests/game/chat/ChatTestSupport.h"

#include "logic/actions/ActionProbe.h"

#include <set>

namespace Kelvo::test {
namespace {

using ChatJournal = std::vector<std::string>;
using ChatTexts = std::vector<std::string>;

// S0 offers o1 (to S1) and o2 (whose condition fails); S1 offers o3, which ends.
class ChatConversation : public ChatFixture
{
protected:
    void SetUp() override
    {
        ChatFixture::SetUp();
        m_S0 = State("S0");
        m_S1 = State("S1");
        m_O1 = Option(m_S0, "o1", m_S1);
        m_O2 = Option(m_S0, "o2", m_S1);
        Condition(m_O2, false);
        m_O3 = Option(m_S1, "o3");
        m_Chat = Chat("Talk", m_S0);
        m_Panel = Panel(2);
        Hear(m_S0, {"OnFirstShow", "OnShow"});
        Hear(m_S1, {"OnFirstShow", "OnShow"});
        Hear(m_Chat, {"OnStart", "OnEnd"});
        Hear(m_Panel, {"OnStartChat", "OnEndChat"});
    }

    std::shared_ptr<CChatState> m_S0, m_S1;
    std::shared_ptr<CChatOption> m_O1, m_O2, m_O3;
    std::shared_ptr<CChat> m_Chat;
    std::shared_ptr<CChatPanel> m_Panel;
};

TEST_F(ChatConversation, RunsFromItsStartThroughAnAnswerToItsEnd)
{
    ASSERT_TRUE(m_Chat->Start());
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S0.OnFirstShow", "S0.OnShow", "Panel.OnStartChat", "Talk.OnStart"}));
    EXPECT_EQ(m_Header->GetText(), "S0.header");
    EXPECT_EQ(LabelTexts(), (ChatTexts{"o1", ""}));
    EXPECT_TRUE(m_Panel->IsVisibleInTree());
    EXPECT_FALSE(Clickable(0)) << "opening";

    Step(0.25f);
    EXPECT_FALSE(Click(0)) << "a click while the panel fades in";
    Step(0.25f);
    EXPECT_FLOAT_EQ(m_Panel->GetColor().a, 1.0f);
    EXPECT_FALSE(Clickable(1)) << "a label without an answer";

    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S1.OnFirstShow", "S1.OnShow"}));
    EXPECT_EQ(m_Panel->GetCurrentState(), m_S1);
    EXPECT_EQ(LabelTexts(), (ChatTexts{"o1", ""})) << "the new texts wait for the labels to fade out";
    EXPECT_FALSE(Click(0));
    Step(0.5f);
    EXPECT_EQ(m_Header->GetText(), "S1.header");
    EXPECT_EQ(LabelTexts(), (ChatTexts{"o3", ""}));
    EXPECT_FALSE(Click(0)) << "fading in";
    Step(0.5f);

    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Talk.OnEnd", "Panel.OnEndChat"}));
    EXPECT_EQ(m_Panel->GetCurrentChat(), nullptr);
    EXPECT_TRUE(m_Panel->IsVisibleInTree()) << "closing";
    Step(0.5f);
    EXPECT_FALSE(m_Panel->IsVisibleInTree());
    EXPECT_EQ(LabelTexts(), (ChatTexts{"", ""}));
    EXPECT_EQ(m_Header->GetText(), "");
    EXPECT_EQ(m_Panel->GetShownOptionCount(), 0);
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(ChatConversation, AStartWhileAnotherChatShowsMovesToItWithoutEndingTheOld)
{
    auto other = State("T0");
    Option(other, "p1");
    auto otherChat = Chat("Other", other);
    Hear(otherChat, {"OnStart", "OnEnd"});
    ASSERT_TRUE(m_Chat->Start());
    Step(0.5f);
    TakeMapJournal();

    ASSERT_TRUE(otherChat->Start());
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Panel.OnStartChat", "Other.OnStart"}));
    EXPECT_EQ(m_Panel->GetCurrentChat(), otherChat);
    EXPECT_FALSE(Clickable(0));
    Step(0.5f);
    EXPECT_EQ(LabelTexts(), (ChatTexts{"p1", ""}));
    Step(0.5f);
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Other.OnEnd", "Panel.OnEndChat"}));
}

TEST_F(ChatConversation, TheInvokeActionRestartsAChatOnShowFromItsStartingState)
{
    auto invoke = Make<CInvokeChatAction>("Invoke", "CInvokeChatAction");
    SetRef(invoke, "Target Chat", m_Chat);
    ASSERT_TRUE(invoke->Fire());
    Step(0.5f);
    ASSERT_TRUE(Click(0));
    Step(0.5f);
    Step(0.5f);
    TakeMapJournal();

    ASSERT_TRUE(invoke->Fire());
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S0.OnShow", "Panel.OnStartChat", "Talk.OnStart"}));
    EXPECT_EQ(m_Panel->GetCurrentState(), m_S0);
    Step(0.5f);
    EXPECT_EQ(LabelTexts(), (ChatTexts{"o1", ""}));
}

TEST_F(ChatConversation, InProbeModeTheInvokeActionStartsNothing)
{
    auto invoke = Make<CInvokeChatAction>("Invoke", "CInvokeChatAction");
    SetRef(invoke, "Target Chat", m_Chat);
    SetActionProbeMode(true);
    ResetActionProbe();
    const bool hit = invoke->Fire();
    SetActionProbeMode(false);
    EXPECT_TRUE(hit);
    EXPECT_TRUE(TakeMapJournal().empty());
    EXPECT_EQ(m_Panel->GetCurrentChat(), nullptr);
    EXPECT_FALSE(m_S0->IsReached());
}

TEST_F(ChatConversation, TheReachedConditionHoldsInsideTheStatesFirstShowAndStaysTrue)
{
    auto reached = Make<CIsChatStateReachedCondition>("Reached", "CIsChatStateReachedCondition");
    SetRef(reached, "Target State", m_S1);
    auto list = m_Map->CreateObject("OnFirstShow", CHierarchyObject::GetStaticTypeInfo(), m_S1);
    auto probe = std::dynamic_pointer_cast<CChatConditionProbe>(
        m_Map->CreateObject("Probe", CChatConditionProbe::GetStaticTypeInfo(), m_S1->FindChild("OnFirstShow")));
    ASSERT_NE(probe, nullptr);
    probe->m_Condition = reached;
    EXPECT_FALSE(reached->Check()) << "never shown";

    ASSERT_TRUE(m_Chat->Start());
    Step(0.5f);
    TakeMapJournal();
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S1.OnFirstShow", "Probe holds", "S1.OnShow"}));
    Step(0.5f);
    Step(0.5f);
    ASSERT_TRUE(Click(0));
    Step(0.5f);
    EXPECT_TRUE(reached->Check()) << "after the chat ended";
    ASSERT_TRUE(m_Chat->Start());
    EXPECT_TRUE(reached->Check());
}

TEST_F(ChatConversation, AChosenAnswerThatIsGoneClosesThePanelWithoutTheChatsEnd)
{
    ASSERT_TRUE(m_Chat->Start());
    Step(0.5f);
    TakeMapJournal();
    m_Map->RemoveObject(m_O1);
    m_O1.reset();
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Panel.OnEndChat"}));
    Step(0.5f);
    EXPECT_FALSE(m_Panel->IsVisibleInTree());
}

TEST_F(ChatConversation, AChoiceWithoutAChatOrWithoutAShownAnswerDoesNothing)
{
    ASSERT_TRUE(m_Chat->Start());
    Step(0.5f);
    TakeMapJournal();
    m_Panel->ChooseOption(1);
    m_Panel->ChooseOption(-1);
    EXPECT_TRUE(TakeMapJournal().empty());
    m_Labels[1]->OnClick(CLICK_LEFT, {});
    EXPECT_TRUE(TakeMapJournal().empty()) << "a label past the shown answers";

    m_Map->RemoveObject(m_Chat);
    m_Chat.reset();
    m_Panel->ChooseOption(0);
    EXPECT_TRUE(TakeMapJournal().empty());
    EXPECT_EQ(m_Panel->GetCurrentState(), m_S0);
}

// An answer ends the chat, and the chat's "OnEnd" or the panel's "OnEndChat"
// starts another chat on the panel.
class ChatStartedAtTheEnd : public ChatConversation, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ChatStartedAtTheEnd, IsShownOnTheOpenPanelAndAnswered)
{
    auto other = State("T0");
    Option(other, "p1");
    auto otherChat = Chat("Other", other);
    Hear(otherChat, {"OnStart", "OnEnd"});
    const std::string event = GetParam();
    std::shared_ptr<CHierarchyObject> host = m_Chat;
    if (event == "OnEndChat")
        host = m_Panel;
    auto invoke = std::dynamic_pointer_cast<CInvokeChatAction>(
        m_Map->CreateObjectEx("Invoke", "CInvokeChatAction", host->FindChild(event)));
    ASSERT_NE(invoke, nullptr);
    SetRef(invoke, "Target Chat", otherChat);

    ASSERT_TRUE(m_Chat->Start());
    Step(0.5f);
    ASSERT_TRUE(Click(0));
    Step(0.5f);
    Step(0.5f);
    ASSERT_TRUE(Click(0)) << "the answer that ends the first chat";
    EXPECT_EQ(m_Panel->GetCurrentChat(), otherChat);
    Step(0.5f);
    Step(0.5f);
    EXPECT_TRUE(m_Panel->IsVisibleInTree());
    EXPECT_FLOAT_EQ(m_Panel->GetColor().a, 1.0f);
    EXPECT_EQ(m_Header->GetText(), "T0.header");
    EXPECT_EQ(LabelTexts(), (ChatTexts{"p1", ""}));

    m_Map->RemoveObject(invoke);
    TakeMapJournal();
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"Other.OnEnd", "Panel.OnEndChat"}));
    Step(0.5f);
    EXPECT_FALSE(m_Panel->IsVisibleInTree());
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatStartedAtTheEnd, ::testing::Values("OnEnd", "OnEndChat"),
                         [](const auto& info) { return std::string(info.param); });

struct SRefusedStart
{
    const char* m_Name;
    bool m_WithPanel;
    bool m_WithStartingState;
};

class ChatStartRefusal : public ChatFixture, public ::testing::WithParamInterface<SRefusedStart>
{
};

TEST_P(ChatStartRefusal, AnswersFalseAndRaisesNothing)
{
    auto state = State("S0");
    Option(state, "o1");
    Hear(state, {"OnFirstShow", "OnShow"});
    auto chat = Chat("Talk", GetParam().m_WithStartingState ? state : nullptr);
    Hear(chat, {"OnStart"});
    std::shared_ptr<CChatPanel> panel;
    if (GetParam().m_WithPanel) {
        panel = Panel(1);
        Hear(panel, {"OnStartChat"});
    }
    EXPECT_FALSE(chat->Start());
    EXPECT_TRUE(TakeMapJournal().empty());
    EXPECT_FALSE(state->IsReached());
    if (panel) {
        EXPECT_FALSE(panel->IsVisibleInTree());
        EXPECT_EQ(panel->GetCurrentChat(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatStartRefusal,
                         ::testing::Values(SRefusedStart{"NoStartingState", true, false},
                                           SRefusedStart{"NoPanel", false, true}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

class ChatPanelLabels : public ChatFixture
{
};

TEST_F(ChatPanelLabels, ShowTheFirstAnswersOnOfferInOrderAndNoMore)
{
    auto state = State("S0");
    for (const char* name : {"a", "b", "c", "d", "e"})
        Option(state, name);
    auto panel = Panel(3);
    ASSERT_TRUE(Chat("Talk", state)->Start());
    EXPECT_EQ(LabelTexts(), (ChatTexts{"a", "b", "c"}));
    EXPECT_EQ(panel->GetShownOptionCount(), 3);
    Step(0.5f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Clickable(i)) << i;
}

TEST_F(ChatPanelLabels, ALabelPastTheShownAnswersKeepsNoInputAndTheEmptyKey)
{
    auto first = State("S0");
    auto second = State("S1");
    Option(first, "a", second);
    Option(first, "b");
    Option(first, "c");
    Option(second, "x");
    Option(second, "y");
    auto panel = Panel(3);
    ASSERT_TRUE(Chat("Talk", first)->Start());
    Step(0.5f);
    ASSERT_TRUE(Click(0));
    Step(0.5f);
    EXPECT_EQ(LabelTexts(), (ChatTexts{"x", "y", ""}));
    Step(0.5f);
    EXPECT_TRUE(Clickable(1));
    EXPECT_TRUE(m_Labels[2]->IsNoInput());
    EXPECT_FALSE(m_Labels[2]->IsVisibleInTree()) << "not faded in";
    EXPECT_FALSE(Clickable(2));
}

TEST_F(ChatPanelLabels, AStateWithoutAnswersShowsItsHeaderAndStaysOpen)
{
    auto state = State("S0");
    Option(state, "never");
    Condition(state->GetOption(0), false);
    auto panel = Panel(2);
    ASSERT_TRUE(Chat("Talk", state)->Start());
    Step(2.0f);
    EXPECT_EQ(m_Header->GetText(), "S0.header");
    EXPECT_EQ(LabelTexts(), (ChatTexts{"", ""}));
    EXPECT_TRUE(panel->IsVisibleInTree());
}

TEST_F(ChatPanelLabels, AnAnswerBackToItsOwnStateShowsItAgainWithItsConditionsAskedAnew)
{
    auto state = State("S0");
    Hear(state, {"OnFirstShow", "OnShow"});
    Option(state, "again", state);
    auto late = Option(state, "late");
    auto condition = Condition(late, false);
    auto panel = Panel(2);
    ASSERT_TRUE(Chat("Talk", state)->Start());
    EXPECT_EQ(LabelTexts(), (ChatTexts{"again", ""}));
    Step(0.5f);
    TakeMapJournal();

    condition->m_Holds = true;
    ASSERT_TRUE(Click(0));
    EXPECT_EQ(TakeMapJournal(), (ChatJournal{"S0.OnShow"})) << "the first show was before";
    EXPECT_EQ(LabelTexts(), (ChatTexts{"again", ""}));
    Step(0.5f);
    EXPECT_EQ(LabelTexts(), (ChatTexts{"again", "late"}));
    EXPECT_TRUE(state->IsReached());
}

TEST_F(ChatPanelLabels, APanelInAToolsMapHidesItselfButLeavesItsLabelsAlone)
{
    auto tools = CHierarchy::Create(true);
    auto panel = std::dynamic_pointer_cast<CChatPanel>(tools->CreateObjectEx("Panel", "CChatPanel", nullptr));
    auto label = std::dynamic_pointer_cast<CLabel>(tools->CreateObjectEx("Label", "CLabel", nullptr));
    ASSERT_TRUE(panel && label);
    AppendLibraryReference(panel, "Option Labels", label);
    const bool noInput = label->IsNoInput();
    panel->OnLoad();
    EXPECT_EQ(CChatPanel::GetActive(), panel);
    EXPECT_FALSE(panel->IsVisibleInTree());
    EXPECT_TRUE(label->IsVisibleInTree());
    EXPECT_EQ(label->IsNoInput(), noInput);
    EXPECT_FLOAT_EQ(label->GetColor().a, 1.0f);
    tools->Clear();
}

// Offered or not, by the option's all-or-any flag and its "Conditions" list.
struct SOfferCase
{
    const char* m_Name;
    bool m_All;
    std::vector<int> m_List; // 1 holds, 0 fails, -1 an object that is no condition
    bool m_Offered;
};

class ChatOptionOffer : public ChatFixture, public ::testing::WithParamInterface<SOfferCase>
{
};

TEST_P(ChatOptionOffer, FollowsTheConditionList)
{
    auto state = State("S0");
    auto option = Option(state, "o");
    if (GetParam().m_All)
        Set(option, "All conditions must be true", "1");
    for (int entry : GetParam().m_List) {
        if (entry >= 0) {
            Condition(option, entry == 1);
        } else {
            auto list = option->FindChild("Conditions");
            if (!list)
                list = m_Map->CreateObject("Conditions", CHierarchyObject::GetStaticTypeInfo(), option);
            m_Map->CreateObject("Plain", CHierarchyObject::GetStaticTypeInfo(), list);
        }
    }
    auto panel = Panel(1);
    panel->ShowState(state);
    EXPECT_EQ(LabelTexts(), ChatTexts{GetParam().m_Offered ? "o" : ""});
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatOptionOffer,
                         ::testing::Values(SOfferCase{"NoConditionsAny", false, {}, true},
                                           SOfferCase{"NoConditionsAll", true, {}, true},
                                           SOfferCase{"OnlyPlainObjectsAny", false, {-1}, false},
                                           SOfferCase{"OnlyPlainObjectsAll", true, {-1}, true},
                                           SOfferCase{"OneTrueAmongFalseAny", false, {0, 1, 0}, true},
                                           SOfferCase{"OneFalseAmongTrueAll", true, {1, 0, 1}, false},
                                           SOfferCase{"AllFalseAny", false, {0, 0}, false},
                                           SOfferCase{"AllTrueAll", true, {1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(ChatFixture, AStatesOptionPastTheEndOrGoneIsEmpty)
{
    auto state = State("S0");
    auto kept = Option(state, "kept");
    auto gone = Option(state, "gone");
    m_Map->RemoveObject(gone);
    EXPECT_EQ(state->GetOption(0), kept);
    EXPECT_EQ(state->GetOption(1), nullptr);
    EXPECT_EQ(state->GetOption(2), nullptr);
}

class ChatFontTexts : public ChatFixture
{
protected:
    FontTextList Collect(const std::shared_ptr<CChat>& chat)
    {
        FontTextList texts;
        chat->CollectFontTexts(texts);
        return texts;
    }
};

TEST_F(ChatFontTexts, CoverEveryReachableStateOncePerOptionFont)
{
    auto s0 = State("S0");
    auto s1 = State("S1");
    auto hidden = State("Hidden");
    Set(hidden, "Header Text", "S1.header"); // the same text as S1: one pair
    Option(s0, "b", s1);
    auto locked = Option(s0, "a", hidden);
    Condition(locked, false);
    Option(s1, "b", s0); // a cycle, and a text used twice
    Option(hidden, "c");
    auto chat = Chat("Talk", s0);
    Panel(3);
    m_Header->SetFontName("Head");
    m_Labels[0]->SetFontName("Body");
    m_Labels[1]->SetFontName("Accent");
    m_Labels[2]->SetFontName("Body");

    const FontTextList expected{{"Head", "S0.header"}, {"Head", "S1.header"}, {"Accent", "a"}, {"Body", "a"},
                                {"Accent", "b"},       {"Body", "b"},         {"Accent", "c"}, {"Body", "c"}};
    EXPECT_EQ(Collect(chat), expected);
}

TEST_F(ChatFontTexts, AddNothingWithoutAHeaderLabelOrWithoutAPanel)
{
    auto s0 = State("S0");
    Option(s0, "a");
    auto chat = Chat("Talk", s0);
    EXPECT_TRUE(Collect(chat).empty()) << "no panel";
    auto panel = Panel(1);
    m_Map->RemoveObject(m_Header);
    EXPECT_TRUE(Collect(chat).empty()) << "no header label";
}

} // namespace
} // namespace Kelvo::test
