#include "game/dialogs/InGameMenuDialog.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInGameMenuDialog, 0)
KELVO_REGISTER_CLASS(CPlayingModeDialog, 0)
KELVO_REGISTER_CLASS(CHelpDialog, 0)
KELVO_REGISTER_CLASS(CMoreInfoDialog, 0)
KELVO_REGISTER_CLASS(CExtrasDialog, 0)

bool CInGameMenuDialog::DeclareClass(CClassDeclaration<CInGameMenuDialog>& c)
{
    using C = CInGameMenuDialog;
    c.Field<&C::m_ContinueWidget>("Continue Widget");
    c.Field<&C::m_OptionsWidget>("Options Widget");
    c.Field<&C::m_HelpWidget>("Help Widget");
    c.Field<&C::m_BackToMenuWidget>("Back To Menu Widget Widget");
    c.Function("OnContinueClick", &C::OnContinueClick);
    c.Function("OnOptionsClick", &C::OnOptionsClick);
    c.Function("OnHelpClick", &C::OnHelpClick);
    c.Function("OnQuitClick", &C::OnQuitClick);
    c.Function("OnChildHide", &C::OnChildHide);
    c.Function("OnQuitToMenu", &C::OnQuitToMenu);
    return true;
}

CInGameMenuDialog::CInGameMenuDialog() = default;
CInGameMenuDialog::~CInGameMenuDialog() = default;

void CInGameMenuDialog::OnLoad()
{
    CDialog::OnLoad();
    if (!WiresButtons())
        return;
    WireButton(m_ContinueWidget.Get(), "OnContinueClick");
    WireButton(m_OptionsWidget.Get(), "OnOptionsClick");
    WireButton(m_HelpWidget.Get(), "OnHelpClick");
    WireButton(m_BackToMenuWidget.Get(), "OnQuitClick");
}

void CInGameMenuDialog::OnContinueClick()
{
    CloseByButton(false);
}

void CInGameMenuDialog::OpenSideDialog(const std::string& className)
{
    PlayClickSound();
    if (std::shared_ptr<CDialog> dialog = FindDialogByClass(className))
        dialog->Open(GetHierarchy(), kFadeSeconds);
}

void CInGameMenuDialog::OnOptionsClick()
{
    OpenSideDialog("COptionsDialog");
}

void CInGameMenuDialog::OnHelpClick()
{
    OpenSideDialog("CHelpDialog");
}

void CInGameMenuDialog::OnQuitClick()
{
    PlayClickSound();
    std::shared_ptr<CDialog> question = FindDialogByClass("CQuestionBackToMenuDialog");
    if (!question)
        return;
    // Once: a question cancelled before keeps its connection, and a second
    // one would close the menu twice.
    question->ConnectTriggerOnce("OnAccept", LockSelf(), "OnQuitToMenu");
    question->Open(GetHierarchy(), kFadeSeconds);
}

void CInGameMenuDialog::OnQuitToMenu(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnAccept", LockSelf(), "OnQuitToMenu");
    Close(false, kFadeSeconds);
}

void CInGameMenuDialog::OnChildHide(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnDialogHide", LockSelf(), "OnChildHide");
    auto sender = std::dynamic_pointer_cast<CHierarchyObject>(call.m_Sender);
    Open(sender ? sender->GetHierarchy() : nullptr, kFadeSeconds);
}

bool CPlayingModeDialog::DeclareClass(CClassDeclaration<CPlayingModeDialog>& c)
{
    using C = CPlayingModeDialog;
    c.Field<&C::m_OkWidget>("OK Widget");
    c.Field<&C::m_CancelWidget>("Cancel Widget");
    c.Function("OnCancelClick", &C::OnCancelClick);
    c.Function("OnOKClick", &C::OnOKClick);
    return true;
}

CPlayingModeDialog::CPlayingModeDialog() = default;
CPlayingModeDialog::~CPlayingModeDialog() = default;

void CPlayingModeDialog::OnLoad()
{
    CDialog::OnLoad();
    if (!WiresButtons())
        return;
    WireButton(m_OkWidget.Get(), "OnOKClick");
    WireButton(m_CancelWidget.Get(), "OnCancelClick");
}

void CPlayingModeDialog::OnCancelClick()
{
    CloseByButton(true);
}

void CPlayingModeDialog::OnOKClick()
{
    CloseByButton(false);
}

bool CHelpDialog::DeclareClass(CClassDeclaration<CHelpDialog>&)
{
    return true;
}

bool CMoreInfoDialog::DeclareClass(CClassDeclaration<CMoreInfoDialog>&)
{
    return true;
}

bool CExtrasDialog::DeclareClass(CClassDeclaration<CExtrasDialog>&)
{
    return true;
}

} // namespace Kelvo
