// The panel through which the player holds a chat: it points to a header
// label and to an ordered set of answer labels placed in the map, puts the
// current state's texts on them, takes the click on an answer, cross-fades
// from state to state and opens and closes itself with fades. The panel
// loaded last is the one every chat uses.
#pragma once

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

class CChat;
class CChatOption;
class CChatState;
struct SEventCallInfo;

class CChatPanel : public CPanel
{
    KELVO_DECLARE_CLASS(CChatPanel, CPanel)

public:
    // Seconds of every fade of the panel and its labels.
    static constexpr float kFadeTime = 0.5f;

    // What runs once the follow-up time has passed.
    enum EFollowUp : int
    {
        FOLLOW_UP_NONE = 0,
        FOLLOW_UP_SHOW_STATE = 1,
        FOLLOW_UP_ENABLE_INPUT = 2,
    };

    CChatPanel();
    ~CChatPanel() override;

    static std::shared_ptr<CChatPanel> GetActive();

    // False, changing nothing, without a chat or a state.
    bool StartChat(const std::shared_ptr<CChat>& chat, const std::shared_ptr<CChatState>& state);
    // Makes the state current and shows it; an empty state closes the panel.
    void SetState(const std::shared_ptr<CChatState>& state);
    // Puts the state (or nothing) on the labels; the number of answers shown.
    int ShowState(const std::shared_ptr<CChatState>& state);
    void ShowCurrentState();
    // The player chose the answer shown at the index.
    void ChooseOption(int index);
    void OnOptionLabelClicked(const SEventCallInfo& call);

    void FadeOutLabels(float seconds, bool followUp);
    void FadeInLabels(float seconds, bool followUp);
    void DisableOptionInput();
    void EnableOptionInput();

    bool GetHeaderFontName(std::string& name) const;
    bool CollectOptionFontNames(std::set<std::string>& names) const;

    std::shared_ptr<CChat> GetCurrentChat() const { return m_CurrentChat.lock(); }
    std::shared_ptr<CChatState> GetCurrentState() const { return m_CurrentState.lock(); }
    int GetShownOptionCount() const { return static_cast<int>(m_ShownOptions.size()); }

    void Update(float seconds) override;
    void OnLoad() override;
    // A chat held at a save ends with it: the loaded panel raises
    // "OnEndChat" at its first frame, as every chat's end does.
    bool SaveCustomData(IStreamWriter& writer) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;
    void HandleFadeInFinished() override;
    void HandleFadeOutFinished() override;

private:
    std::shared_ptr<CLabel> OptionLabel(size_t index) const;
    void ScheduleFollowUp(int action, float seconds);
    void SetShownLabelsInput(bool enabled);
    void RaisePendingEnd();

    reference_ptr<CLabel> m_HeaderLabel;
    std::vector<reference_ptr<CLabel>> m_OptionLabels;

    std::weak_ptr<CChat> m_CurrentChat;
    std::weak_ptr<CChatState> m_CurrentState;
    std::vector<std::weak_ptr<CChatOption>> m_ShownOptions;
    float m_FollowUpTime = 0.0f;
    int m_FollowUpAction = FOLLOW_UP_NONE;
    // The panel fades out to close; a chat started meanwhile opens it again.
    bool m_Closing = false;
    // Counts the starts, so that a choice notices a chat started by the end of its own.
    uint32_t m_Starts = 0;
    // Loaded from a save taken while a chat ran: its end is still to raise.
    bool m_EndPending = false;
};

} // namespace Kelvo
