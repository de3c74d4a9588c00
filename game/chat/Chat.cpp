#include "game/chat/Chat.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/chat/ChatPanel.h"
#include "logic/actions/ActionLogic.h"

#include <set>

namespace Kelvo {

void RaiseChatEvent(CHierarchyObject& object, const char* eventName)
{
    object.FireTrigger(eventName);
    object.FireActionList(eventName);
}

namespace {

// Event fields first, then the triggers of the same names.
template <class C>
void DeclareChatEvents(CClassDeclaration<C>& c, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        c.EventField(name);
    for (const char* name : names)
        c.Trigger(name);
}

} // namespace

KELVO_REGISTER_CLASS(CChatOption, 0)
KELVO_REGISTER_CLASS(CChatState, 0)
KELVO_REGISTER_CLASS(CChat, 0)

bool CChatOption::DeclareClass(CClassDeclaration<CChatOption>& c)
{
    using C = CChatOption;
    c.Flag<&C::m_ObjectFlags, ACTION_FLAG_ALL_CONDITIONS>("All conditions must be true")
        .Describe("Indicates that all of the conditions must be true to fire the action.");
    DeclareListField(c.Type(), "Conditions", ConditionListTag());
    c.Field<&C::m_Text>("Text").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::m_NextState>("Next State");
    return true;
}

CChatOption::CChatOption() = default;

CChatOption::~CChatOption() = default;

std::shared_ptr<CChatState> CChatOption::GetNextState() const
{
    return m_NextState.Get();
}

bool CChatOption::IsOffered()
{
    return CheckConditionList("Conditions", (GetObjectFlags() & ACTION_FLAG_ALL_CONDITIONS) != 0);
}

bool CChatState::DeclareClass(CClassDeclaration<CChatState>& c)
{
    using C = CChatState;
    c.Field<&C::m_HeaderText>("Header Text");
    c.Field<&C::m_Options>("Options");
    c.Field<&C::m_Reached>("Reached").Flags(FIELD_FLAG_MARKED);
    DeclareChatEvents(c, {"OnShow", "OnFirstShow"});
    return true;
}

CChatState::CChatState() = default;

CChatState::~CChatState() = default;

std::shared_ptr<CChatOption> CChatState::GetOption(int index) const
{
    if (index < 0 || index >= GetOptionCount())
        return {};
    return m_Options[static_cast<size_t>(index)].Get();
}

void CChatState::MarkShown()
{
    // Set before the events, so that their actions already see the state reached.
    if (!m_Reached) {
        m_Reached = true;
        RaiseChatEvent(*this, "OnFirstShow");
    }
    RaiseChatEvent(*this, "OnShow");
}

bool CChat::DeclareClass(CClassDeclaration<CChat>& c)
{
    using C = CChat;
    c.Field<&C::m_StartingState>("Starting State");
    DeclareChatEvents(c, {"OnStart", "OnEnd"});
    return true;
}

CChat::CChat() = default;

CChat::~CChat() = default;

std::shared_ptr<CChatState> CChat::GetStartingState() const
{
    return m_StartingState.Get();
}

bool CChat::Start()
{
    std::shared_ptr<CChatPanel> panel = CChatPanel::GetActive();
    if (!panel)
        return false;
    auto self = std::static_pointer_cast<CChat>(GetSelf());
    if (!self || !panel->StartChat(self, GetStartingState()))
        return false;
    RaiseChatEvent(*this, "OnStart");
    return true;
}

std::shared_ptr<CChatState> CChat::ChooseOption(const std::shared_ptr<CChatOption>& option)
{
    if (!option)
        return {};
    std::shared_ptr<CChatState> next = option->GetNextState();
    if (!next)
        RaiseChatEvent(*this, "OnEnd");
    return next;
}

void CChat::CollectFontTexts(FontTextList& texts)
{
    CHierarchyObject::CollectFontTexts(texts);
    std::shared_ptr<CChatPanel> panel = CChatPanel::GetActive();
    if (!panel)
        return;
    std::string headerFont;
    if (!panel->GetHeaderFontName(headerFont))
        return;
    std::set<std::string> optionFonts;
    if (!panel->CollectOptionFontNames(optionFonts))
        return;

    // Every answer of every reachable state counts; each state is walked once,
    // so cycles end.
    std::set<std::string> headers;
    std::set<std::string> answers;
    std::set<const CChatState*> visited;
    std::vector<std::shared_ptr<CChatState>> pending{GetStartingState()};
    while (!pending.empty()) {
        std::shared_ptr<CChatState> state = std::move(pending.back());
        pending.pop_back();
        if (!state || !visited.insert(state.get()).second)
            continue;
        headers.insert(state->GetHeaderText());
        for (int i = 0; i < state->GetOptionCount(); ++i) {
            if (std::shared_ptr<CChatOption> option = state->GetOption(i)) {
                answers.insert(option->GetText());
                pending.push_back(option->GetNextState());
            }
        }
    }
    for (const std::string& header : headers)
        texts.emplace_back(headerFont, header);
    for (const std::string& answer : answers)
        for (const std::string& font : optionFonts)
            texts.emplace_back(font, answer);
}

} // namespace Kelvo
