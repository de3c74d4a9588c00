// A conversation as a map authors it: a chat names its first state, a state
// holds what the character says and the answers on offer, an answer holds its
// text, the conditions under which it is offered and the state it leads to.
// None of them draws: the chat panel shows the running chat and keeps its
// position.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CChatState;

// Raises a named event: its connections first, then its listed actions.
void RaiseChatEvent(CHierarchyObject& object, const char* eventName);

class CChatOption : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CChatOption, CHierarchyObject)

public:
    CChatOption();
    ~CChatOption() override;

    std::shared_ptr<CChatState> GetNextState() const;
    const std::string& GetText() const { return m_Text; }
    // The "Conditions" list, all or any by the option's own flag (off, so any, by default).
    bool IsOffered();

private:
    std::string m_Text;
    reference_ptr<CChatState> m_NextState;
};

class CChatState : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CChatState, CHierarchyObject)

public:
    CChatState();
    ~CChatState() override;

    const std::string& GetHeaderText() const { return m_HeaderText; }
    int GetOptionCount() const { return static_cast<int>(m_Options.size()); }
    // Empty past the end and for a reference that does not resolve.
    std::shared_ptr<CChatOption> GetOption(int index) const;
    bool IsReached() const { return m_Reached; }
    // Marks the state shown, raising "OnFirstShow" the first time, then "OnShow".
    void MarkShown();

private:
    std::string m_HeaderText;
    std::vector<reference_ptr<CChatOption>> m_Options;
    bool m_Reached = false;
};

class CChat : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CChat, CHierarchyObject)

public:
    CChat();
    ~CChat() override;

    // Starts the chat at "Starting State" on the active chat panel; false,
    // with no event, without a panel or a starting state.
    bool Start();
    // The player picked the option: the state it leads to, or empty when the
    // chat ends (then "OnEnd" has been raised, unless the option was empty).
    std::shared_ptr<CChatState> ChooseOption(const std::shared_ptr<CChatOption>& option);
    std::shared_ptr<CChatState> GetStartingState() const;

    // Adds the pairs (font, text) the active panel draws for every state
    // reachable from the start, whatever the options' conditions.
    void CollectFontTexts(FontTextList& texts) override;

private:
    reference_ptr<CChatState> m_StartingState;
};

} // namespace Kelvo
