#include "game/dialogs/MessageDialogs.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInfoDialog, 0)
KELVO_REGISTER_CLASS(CQuestionDialog, 0)
KELVO_REGISTER_CLASS(CInfoListFullDialog, 0)
KELVO_REGISTER_CLASS(CInfoBadProfileNameDialog, 0)
KELVO_REGISTER_CLASS(CInfoNoProfileSelectedDialog, 0)
KELVO_REGISTER_CLASS(CInfoBadScreenSizeDialog, 0)
KELVO_REGISTER_CLASS(CInfoNoSoundCardDialog, 0)
KELVO_REGISTER_CLASS(CInfoSaveFailedDialog, 0)
KELVO_REGISTER_CLASS(CQuestionQuitDialog, 0)
KELVO_REGISTER_CLASS(CQuestionBackToMenuDialog, 0)

bool CInfoDialog::DeclareClass(CClassDeclaration<CInfoDialog>& c)
{
    c.Field<&CInfoDialog::m_OkWidget>("OK Widget");
    c.Function("OnOKClick", &CInfoDialog::OnOKClick);
    return true;
}

CInfoDialog::CInfoDialog() = default;
CInfoDialog::~CInfoDialog() = default;

void CInfoDialog::OnLoad()
{
    CDialog::OnLoad();
    if (WiresButtons())
        WireButton(m_OkWidget.Get(), "OnOKClick");
}

void CInfoDialog::OnOKClick()
{
    CloseByButton(false);
}

bool CQuestionDialog::DeclareClass(CClassDeclaration<CQuestionDialog>& c)
{
    using C = CQuestionDialog;
    c.Field<&C::m_OkWidget>("OK Widget");
    c.Field<&C::m_CancelWidget>("Cancel Widget");
    c.Function("OnCancelClick", &C::OnCancelClick);
    c.Function("OnOKClick", &C::OnOKClick);
    return true;
}

CQuestionDialog::CQuestionDialog() = default;
CQuestionDialog::~CQuestionDialog() = default;

void CQuestionDialog::OnLoad()
{
    CDialog::OnLoad();
    if (!WiresButtons())
        return;
    WireButton(m_OkWidget.Get(), "OnOKClick");
    WireButton(m_CancelWidget.Get(), "OnCancelClick");
}

void CQuestionDialog::OnCancelClick()
{
    CloseByButton(true);
}

void CQuestionDialog::OnOKClick()
{
    CloseByButton(false);
}

#define KELVO_EMPTY_DECLARATION(ClassName)                                                                         \
    bool ClassName::DeclareClass(CClassDeclaration<ClassName>&)                                                    \
    {                                                                                                              \
        return true;                                                                                               \
    }

KELVO_EMPTY_DECLARATION(CInfoListFullDialog)
KELVO_EMPTY_DECLARATION(CInfoBadProfileNameDialog)
KELVO_EMPTY_DECLARATION(CInfoNoProfileSelectedDialog)
KELVO_EMPTY_DECLARATION(CInfoBadScreenSizeDialog)
KELVO_EMPTY_DECLARATION(CInfoNoSoundCardDialog)
KELVO_EMPTY_DECLARATION(CInfoSaveFailedDialog)
KELVO_EMPTY_DECLARATION(CQuestionQuitDialog)
KELVO_EMPTY_DECLARATION(CQuestionBackToMenuDialog)

#undef KELVO_EMPTY_DECLARATION

} // namespace Kelvo
