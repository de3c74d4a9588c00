// Messages with an OK button and questions with OK and Cancel: the buttons
// close the dialog as accepted or cancelled, and Enter closes it as
// accepted. Each concrete message is a class of its own only so that it can
// be found by its class name; its text and look are the map's.
#pragma once

#include "game/dialogs/Dialog.h"

namespace Kelvo {

class CInfoDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CInfoDialog, CDialog)

public:
    CInfoDialog();
    ~CInfoDialog() override;

    virtual void OnOKClick();
    bool ClosesOnAcceptKey() override { return true; }
    void OnLoad() override;

private:
    reference_ptr<CWidget> m_OkWidget;
};

class CQuestionDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CQuestionDialog, CDialog)

public:
    CQuestionDialog();
    ~CQuestionDialog() override;

    virtual void OnCancelClick();
    virtual void OnOKClick();
    bool ClosesOnAcceptKey() override { return true; }
    void OnLoad() override;

private:
    reference_ptr<CWidget> m_OkWidget;
    reference_ptr<CWidget> m_CancelWidget;
};

// The profile list is full.
class CInfoListFullDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoListFullDialog, CInfoDialog)
};

// A new profile could not be made under the entered name.
class CInfoBadProfileNameDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoBadProfileNameDialog, CInfoDialog)
};

// Delete or select was pressed with no profile selected.
class CInfoNoProfileSelectedDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoNoProfileSelectedDialog, CInfoDialog)
};

// The desktop is smaller than the game's window.
class CInfoBadScreenSizeDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoBadScreenSizeDialog, CInfoDialog)
};

// The machine has no sound device.
class CInfoNoSoundCardDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoNoSoundCardDialog, CInfoDialog)
};

// The game could not be saved (the disk is full or the save is in the way).
class CInfoSaveFailedDialog : public CInfoDialog
{
    KELVO_DECLARE_CLASS(CInfoSaveFailedDialog, CInfoDialog)
};

// Leave the game from the main menu?
class CQuestionQuitDialog : public CQuestionDialog
{
    KELVO_DECLARE_CLASS(CQuestionQuitDialog, CQuestionDialog)
};

// Leave the game for the main menu? Asked by the in-game menu.
class CQuestionBackToMenuDialog : public CQuestionDialog
{
    KELVO_DECLARE_CLASS(CQuestionBackToMenuDialog, CQuestionDialog)
};

} // namespace Kelvo
