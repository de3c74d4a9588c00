#include "game/dialogs/CreateNewProfileDialog.h"

#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/dialogs/ProfileAccess.h"
#include "game/dialogs/ProfileDialog.h"
#include "game/project/interface/IProfileManager.h"
#include "widgets/EditBox.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCreateNewProfileDialog, 0)

namespace {

const char* const kUntranslatedPlayerName = "Player";

} // namespace

bool CCreateNewProfileDialog::DeclareClass(CClassDeclaration<CCreateNewProfileDialog>& c)
{
    using C = CCreateNewProfileDialog;
    c.Field<&C::m_DefaultPlayerName>("Default Player Name").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_EditBox>("Edit Box").Describe("Edit Box ktory ma byc czyszczony");
    c.Field<&C::m_OkWidget>("OK Widget");
    c.Field<&C::m_CancelWidget>("Cancel Widget");
    c.Field<&C::m_InactiveCancelColor>("Inactive Cancel Color");
    c.Function("OnCancelClick", &C::OnCancelClick);
    c.Function("OnOKClick", &C::OnOKClick);
    return true;
}

CCreateNewProfileDialog::CCreateNewProfileDialog() = default;
CCreateNewProfileDialog::~CCreateNewProfileDialog() = default;

bool CCreateNewProfileDialog::ClosesOnCancelKey()
{
    return CurrentActiveProfile() != nullptr;
}

void CCreateNewProfileDialog::OnLoad()
{
    CDialog::OnLoad();
    const bool wire = WiresButtons();
    if (wire)
        WireButton(m_OkWidget.Get(), "OnOKClick");
    if (std::shared_ptr<CWidget> cancel = m_CancelWidget.Get()) {
        m_ActiveCancelColor = cancel->GetColor();
        if (wire)
            WireButton(cancel, "OnCancelClick");
    }
    // The accept key in the edit box acts as OK.
    if (std::shared_ptr<CEditBox> box = m_EditBox.Get(); wire && box)
        box->ConnectTriggerOnce("OnAccept", LockSelf(), "OnOKClick");
}

void CCreateNewProfileDialog::Open(const std::shared_ptr<IHierarchy>& map, float seconds)
{
    CDialog::Open(map, seconds);
    if (std::shared_ptr<CEditBox> box = m_EditBox.Get()) {
        if (std::shared_ptr<CProfileDialog> profiles = GetProfileDialog())
            box->SetValidCharset(profiles->GetValidCharset());
        if (!m_DefaultPlayerName.empty()) {
            box->SetTextCursorAtEnd(MakeDefaultPlayerName());
            // The first key replaces the proposal as a whole.
            box->SetClearOnFirstEdit();
        } else {
            box->SetText("");
        }
    }
    if (std::shared_ptr<CWidget> cancel = m_CancelWidget.Get()) {
        const bool dismissable = ClosesOnCancelKey();
        cancel->SetColor(dismissable ? m_ActiveCancelColor : m_InactiveCancelColor);
        cancel->SetEnabled(dismissable);
    }
}

std::string CCreateNewProfileDialog::MakeDefaultPlayerName() const
{
    // A key the dictionary lacks (a cut or missing text file) would put the
    // raw key in the box for the player to keep as a name: a plain word is
    // proposed instead.
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    std::string base = m_DefaultPlayerName;
    if (locale && !locale->GetText(m_DefaultPlayerName.c_str(), base))
        base = kUntranslatedPlayerName;
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    std::string candidate = base;
    for (int32_t number = 1; manager && manager->FindProfileByName(candidate); ++number)
        candidate = base + std::to_string(number);
    return candidate;
}

std::string CCreateNewProfileDialog::GetEditBoxFontName() const
{
    std::shared_ptr<CEditBox> box = m_EditBox.Get();
    return box ? box->GetFontName() : std::string();
}

void CCreateNewProfileDialog::OnCancelClick()
{
    OnExitClick();
}

void CCreateNewProfileDialog::OnOKClick()
{
    PlayClickSound();
    // Without an edit box the name is empty and refused like any bad name.
    std::shared_ptr<CEditBox> box = m_EditBox.Get();
    const std::string name = box ? box->GetText() : std::string();
    std::shared_ptr<CProfileDialog> profiles = GetProfileDialog();
    if (profiles && profiles->CreateProfile(name)) {
        m_ProfileCreated = true;
        Close(false, kFadeSeconds);
        return;
    }
    // The refused name stays in view, but the next key replaces it: typing on
    // after the word made players of accidental names. A caret key keeps it
    // for correction.
    if (box)
        box->SetClearOnFirstEdit();
    if (std::shared_ptr<CDialog> refused = FindDialogByClass("CInfoBadProfileNameDialog"))
        refused->Open(GetHierarchy(), kFadeSeconds);
}

void CCreateNewProfileDialog::Close(bool cancel, float seconds)
{
    if (!ClosesOnCancelKey())
        return;
    // Taken before closing: a close without a fade sends the dialog home at once.
    const std::shared_ptr<IHierarchy> opener = GetHierarchy();
    CDialog::Close(cancel, seconds);
    if (cancel)
        if (std::shared_ptr<CDialog> profiles = FindDialogByClass("CProfileDialog"))
            profiles->Open(opener, seconds);
    if (std::shared_ptr<CEditBox> box = m_EditBox.Get())
        box->Clear();
}

} // namespace Kelvo
