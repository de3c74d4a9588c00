// The new-profile dialog: the player types a name, proposed from a
// dictionary default counted up past the names taken, and OK has the profile
// dialog create the profile. While no profile is active it cannot be
// dismissed: its cancel widget is greyed and disabled and its close refused.
// A cancel with a profile active returns to the profile dialog.
#pragma once

#include "game/dialogs/Dialog.h"

#include <string>

namespace Kelvo {

class CEditBox;

class CCreateNewProfileDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CCreateNewProfileDialog, CDialog)

public:
    CCreateNewProfileDialog();
    ~CCreateNewProfileDialog() override;

    void OnCancelClick();
    void OnOKClick();

    void OnLoad() override;
    void Open(const std::shared_ptr<IHierarchy>& map, float seconds) override;
    // Refused while no profile is active.
    void Close(bool cancel, float seconds) override;
    // True exactly when a profile is active.
    bool ClosesOnCancelKey() override;

    // The localised default name, or it followed by the first free number.
    std::string MakeDefaultPlayerName() const;
    // "" without an edit box.
    std::string GetEditBoxFontName() const;
    // Set once OK has created a profile; never cleared.
    bool IsProfileCreated() const { return m_ProfileCreated; }

private:
    std::string m_DefaultPlayerName;
    reference_ptr<CEditBox> m_EditBox;
    reference_ptr<CWidget> m_OkWidget;
    reference_ptr<CWidget> m_CancelWidget;
    color m_InactiveCancelColor{1.0f, 1.0f, 1.0f, 1.0f};
    color m_ActiveCancelColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_ProfileCreated = false;
};

} // namespace Kelvo
