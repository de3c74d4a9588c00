// What happens to profiles before the player sees the list: the start-up
// check action (no sound card, then the profile dialog's check), the
// information that lists corrupted profiles by position, and the question
// whose acceptance deletes the selected profile.
#pragma once

#include "game/dialogs/MessageDialogs.h"
#include "logic/actions/ActionLogic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class CLabel;
struct SEventCallInfo;

// Runs its steps in order; a step that opened a dialog waits for it to hide.
class CCheckProfilesAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CCheckProfilesAction, CActionLogic)

public:
    CCheckProfilesAction();
    ~CCheckProfilesAction() override;

    bool Execute() override;
    void CurrentDialogHiden(const SEventCallInfo& call);

    // "CInfoNoSoundCardDialog" without an audio device; true when it opened.
    bool CheckSoundCard();
    // The registered profile dialog's check; true when it opened a dialog.
    bool CheckProfiles();
    void RunSteps();

    int32_t GetStep() const { return m_Step; }

private:
    bool RunStep(int32_t step);
    std::shared_ptr<CDialog> FindDialog(const std::string& className) const;

    int32_t m_Step = 0;
};

class CInfoCorruptedProfilesDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoCorruptedProfilesDialog, CInfoDialog)

public:
    CInfoCorruptedProfilesDialog();
    ~CInfoCorruptedProfilesDialog() override;

    // Lines beyond the last label are dropped.
    void AddProfileLine(const std::string& text);
    // Empties the labels for the next report.
    void Hide() override;
    void CollectFontTexts(FontTextList& texts) override;

    int32_t GetLineCount() const { return m_LineCount; }

private:
    std::vector<reference_ptr<CLabel>> m_ProfileLabels;
    int32_t m_LineCount = 0;
};

// Accepted, it deletes the profile selected in the profile dialog.
class CQuestionDeleteProfileDialog : public CQuestionDialog
{
    KELVO_DECLARE_CLASS(CQuestionDeleteProfileDialog, CQuestionDialog)

public:
    void HandleAccept() override;
};

} // namespace Kelvo
