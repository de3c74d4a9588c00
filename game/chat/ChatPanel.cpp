#include "game/chat/ChatPanel.h"

#include "core/filesystem/Stream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/StreamBlock.h"
#include "game/chat/Chat.h"

namespace Kelvo {

namespace {

// The custom-data block of a chat that a save ends; the panel's own block is kind 1.
constexpr uint32_t kEndedChatBlock = 2;

std::weak_ptr<CChatPanel>& ActivePanel()
{
    static std::weak_ptr<CChatPanel> s_Panel;
    return s_Panel;
}

void FadeLabel(const std::shared_ptr<CLabel>& label, float seconds, bool in)
{
    if (!label)
        return;
    if (in)
        label->FadeIn(seconds);
    else
        label->FadeOut(seconds);
}

} // namespace

KELVO_REGISTER_CLASS(CChatPanel, 0)

bool CChatPanel::DeclareClass(CClassDeclaration<CChatPanel>& c)
{
    using C = CChatPanel;
    c.Field<&C::m_HeaderLabel>("Header Label");
    c.Field<&C::m_OptionLabels>("Option Labels");
    for (const char* name : {"OnStartChat", "OnEndChat"})
        c.EventField(name);
    for (const char* name : {"OnStartChat", "OnEndChat"})
        c.Trigger(name);
    c.Function("OnOptionLabelClicked", &C::OnOptionLabelClicked);
    return true;
}

CChatPanel::CChatPanel() = default;

CChatPanel::~CChatPanel() = default;

std::shared_ptr<CChatPanel> CChatPanel::GetActive()
{
    return ActivePanel().lock();
}

std::shared_ptr<CLabel> CChatPanel::OptionLabel(size_t index) const
{
    return index < m_OptionLabels.size() ? m_OptionLabels[index].Get() : nullptr;
}

void CChatPanel::OnLoad()
{
    CPanel::OnLoad();
    // A map opened by the tools is only looked at: its labels stay as authored.
    if (!IsInToolsMap()) {
        for (const reference_ptr<CLabel>& entry : m_OptionLabels) {
            std::shared_ptr<CLabel> label = entry.Get();
            if (!label)
                continue;
            label->ConnectTriggerOnce("OnClick", GetSelf(), "OnOptionLabelClicked");
            label->SetNoInput(true);
            label->SetVisible(false);
            label->SetAlpha(0.0f);
        }
        if (std::shared_ptr<CLabel> header = m_HeaderLabel.Get()) {
            header->SetVisible(false);
            header->SetAlpha(0.0f);
        }
    }
    SetVisible(false);
    SetAlpha(0.0f);
    ActivePanel() = std::static_pointer_cast<CChatPanel>(GetSelf());
}

bool CChatPanel::SaveCustomData(IStreamWriter& writer)
{
    CPanel::SaveCustomData(writer);
    if (m_CurrentChat.expired() && !m_EndPending)
        return true;
    WriteFlagBlock(kEndedChatBlock, writer);
    return true;
}

bool CChatPanel::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CPanel::LoadCustomData(reader, idMap);
    ReadFlagBlock(kEndedChatBlock, reader, m_EndPending);
    return true;
}

void CChatPanel::RaisePendingEnd()
{
    if (m_EndPending && !IsInToolsMap()) {
        m_EndPending = false;
        RaiseChatEvent(*this, "OnEndChat");
    }
}

bool CChatPanel::StartChat(const std::shared_ptr<CChat>& chat, const std::shared_ptr<CChatState>& state)
{
    if (!chat || !state)
        return false;
    // The chat a save ended ends before another starts.
    RaisePendingEnd();
    m_CurrentChat = chat;
    ++m_Starts;
    SetState(state);
    RaiseChatEvent(*this, "OnStartChat");
    return true;
}

void CChatPanel::SetState(const std::shared_ptr<CChatState>& state)
{
    if (state)
        state->MarkShown();
    const bool visible = IsVisibleInTree();
    if (!state) {
        if (visible) {
            DisableOptionInput();
            FadeOutLabels(kFadeTime, false);
            FadeOut(kFadeTime);
            m_Closing = true;
        }
    } else if (!visible) {
        ShowState(state);
        FadeInLabels(kFadeTime, true);
        FadeIn(kFadeTime);
    } else if (m_Closing) {
        // A closing panel opens again as a closed one does, its own fade
        // first: ending its fade out clears the labels.
        m_Closing = false;
        FadeIn(kFadeTime);
        ShowState(state);
        FadeInLabels(kFadeTime, true);
    } else {
        // The new texts go on the labels once they have faded out.
        DisableOptionInput();
        FadeOutLabels(kFadeTime, true);
    }
    m_CurrentState = state;
}

int CChatPanel::ShowState(const std::shared_ptr<CChatState>& state)
{
    if (std::shared_ptr<CLabel> header = m_HeaderLabel.Get())
        header->SetTextKey(state ? state->GetHeaderText() : std::string());

    std::vector<std::shared_ptr<CChatOption>> offered;
    for (int i = 0; state && i < state->GetOptionCount(); ++i) {
        std::shared_ptr<CChatOption> option = state->GetOption(i);
        if (option && option->IsOffered())
            offered.push_back(std::move(option));
    }
    if (offered.size() > m_OptionLabels.size())
        offered.resize(m_OptionLabels.size());

    for (size_t i = 0; i < m_OptionLabels.size(); ++i)
        if (std::shared_ptr<CLabel> label = OptionLabel(i))
            label->SetTextKey(i < offered.size() ? offered[i]->GetText() : std::string());

    m_ShownOptions.assign(offered.begin(), offered.end());
    return static_cast<int>(m_ShownOptions.size());
}

void CChatPanel::ShowCurrentState()
{
    ShowState(m_CurrentState.lock());
    FadeInLabels(kFadeTime, true);
}

void CChatPanel::ScheduleFollowUp(int action, float seconds)
{
    m_FollowUpAction = action;
    m_FollowUpTime = seconds;
}

void CChatPanel::FadeOutLabels(float seconds, bool followUp)
{
    for (size_t i = 0; i < m_ShownOptions.size(); ++i)
        FadeLabel(OptionLabel(i), seconds, false);
    FadeLabel(m_HeaderLabel.Get(), seconds, false);
    if (followUp)
        ScheduleFollowUp(FOLLOW_UP_SHOW_STATE, seconds);
}

void CChatPanel::FadeInLabels(float seconds, bool followUp)
{
    for (size_t i = 0; i < m_ShownOptions.size(); ++i)
        FadeLabel(OptionLabel(i), seconds, true);
    FadeLabel(m_HeaderLabel.Get(), seconds, true);
    if (followUp)
        ScheduleFollowUp(FOLLOW_UP_ENABLE_INPUT, seconds);
}

void CChatPanel::SetShownLabelsInput(bool enabled)
{
    for (size_t i = 0; i < m_ShownOptions.size(); ++i)
        if (std::shared_ptr<CLabel> label = OptionLabel(i))
            label->SetNoInput(!enabled);
}

void CChatPanel::DisableOptionInput()
{
    SetShownLabelsInput(false);
}

void CChatPanel::EnableOptionInput()
{
    SetShownLabelsInput(true);
}

void CChatPanel::Update(float seconds)
{
    CPanel::Update(seconds);
    RaisePendingEnd();
    if (m_FollowUpAction == FOLLOW_UP_NONE)
        return;
    m_FollowUpTime -= seconds;
    if (m_FollowUpTime > 0.0f)
        return;
    const int action = m_FollowUpAction;
    m_FollowUpAction = FOLLOW_UP_NONE;
    if (action == FOLLOW_UP_ENABLE_INPUT)
        EnableOptionInput();
    else if (action == FOLLOW_UP_SHOW_STATE)
        ShowCurrentState();
}

void CChatPanel::HandleFadeInFinished()
{
    CPanel::HandleFadeInFinished();
    EnableOptionInput();
}

void CChatPanel::HandleFadeOutFinished()
{
    CPanel::HandleFadeOutFinished();
    m_Closing = false;
    ShowState(nullptr);
}

void CChatPanel::OnOptionLabelClicked(const SEventCallInfo& call)
{
    for (size_t i = 0; i < m_OptionLabels.size(); ++i) {
        std::shared_ptr<CLabel> label = OptionLabel(i);
        if (label && call.m_Sender && label.get() == call.m_Sender.get()) {
            ChooseOption(static_cast<int>(i));
            return;
        }
    }
}

void CChatPanel::ChooseOption(int index)
{
    // Nothing to move on without a chat, or from a label that shows no answer.
    std::shared_ptr<CChat> chat = m_CurrentChat.lock();
    if (!chat || index < 0 || static_cast<size_t>(index) >= m_ShownOptions.size())
        return;
    std::shared_ptr<CChatOption> option = m_ShownOptions[static_cast<size_t>(index)].lock();
    const uint32_t starts = m_Starts;
    std::shared_ptr<CChatState> next = chat->ChooseOption(option);
    // The chat's "OnEnd" started a chat: that one holds the panel now, which stays open.
    if (m_Starts != starts)
        return;
    SetState(next);
    if (!next) {
        m_CurrentChat.reset();
        RaiseChatEvent(*this, "OnEndChat");
    }
}

bool CChatPanel::GetHeaderFontName(std::string& name) const
{
    std::shared_ptr<CLabel> header = m_HeaderLabel.Get();
    if (!header)
        return false;
    name = header->GetFontName();
    return true;
}

bool CChatPanel::CollectOptionFontNames(std::set<std::string>& names) const
{
    bool any = false;
    for (const reference_ptr<CLabel>& entry : m_OptionLabels) {
        if (std::shared_ptr<CLabel> label = entry.Get()) {
            names.insert(label->GetFontName());
            any = true;
        }
    }
    return any;
}

} // namespace Kelvo
