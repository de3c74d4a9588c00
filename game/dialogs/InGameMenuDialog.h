// The in-game menu (continue, options, help, back to the main menu) and the
// plain dialogs of the same kind: help, more information, extras, and the
// playing-mode choice with its OK and Cancel buttons.
#pragma once

#include "game/dialogs/Dialog.h"

namespace Kelvo {

struct SEventCallInfo;

class CInGameMenuDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CInGameMenuDialog, CDialog)

public:
    CInGameMenuDialog();
    ~CInGameMenuDialog() override;

    void OnLoad() override;

    void OnContinueClick();
    void OnOptionsClick();
    void OnHelpClick();
    // Asks "CQuestionBackToMenuDialog"; its acceptance closes the menu.
    void OnQuitClick();
    // A dialog connected through "OnDialogHide" has closed: the menu opens again.
    void OnChildHide(const SEventCallInfo& call);
    void OnQuitToMenu(const SEventCallInfo& call);

private:
    // Plays the click sound, then opens the dialog of the class over the menu's map.
    void OpenSideDialog(const std::string& className);

    reference_ptr<CWidget> m_ContinueWidget;
    reference_ptr<CWidget> m_OptionsWidget;
    reference_ptr<CWidget> m_HelpWidget;
    reference_ptr<CWidget> m_BackToMenuWidget;
};

class CPlayingModeDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CPlayingModeDialog, CDialog)

public:
    CPlayingModeDialog();
    ~CPlayingModeDialog() override;

    virtual void OnCancelClick();
    virtual void OnOKClick();
    void OnLoad() override;

private:
    reference_ptr<CWidget> m_OkWidget;
    reference_ptr<CWidget> m_CancelWidget;
};

class CHelpDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CHelpDialog, CDialog)
};

class CMoreInfoDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CMoreInfoDialog, CDialog)
};

class CExtrasDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CExtrasDialog, CDialog)
};

} // namespace Kelvo
