#include "game/dialogs/DialogActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/project/interface/IGameDialog.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CShowDialogAction, 0)
KELVO_REGISTER_CLASS(CHideDialogAction, 0)
KELVO_REGISTER_CLASS(CShowInGameMenuAction, 0)

bool CShowDialogAction::DeclareClass(CClassDeclaration<CShowDialogAction>& c)
{
    c.Field<&CShowDialogAction::m_Dialog>("Dialog");
    return true;
}

CShowDialogAction::CShowDialogAction() = default;
CShowDialogAction::~CShowDialogAction() = default;

bool CShowDialogAction::Execute()
{
    std::shared_ptr<CDialog> dialog = m_Dialog.Get();
    if (!dialog)
        return false;
    dialog->Open(GetHierarchy(), CDialog::kFadeSeconds);
    return true;
}

bool CHideDialogAction::DeclareClass(CClassDeclaration<CHideDialogAction>& c)
{
    c.Field<&CHideDialogAction::m_Dialog>("Dialog");
    c.Field<&CHideDialogAction::m_IsCancel>("Is Cancel");
    return true;
}

CHideDialogAction::CHideDialogAction() = default;
CHideDialogAction::~CHideDialogAction() = default;

bool CHideDialogAction::Execute()
{
    std::shared_ptr<CDialog> dialog = m_Dialog.Get();
    if (!dialog)
        return false;
    dialog->Close(m_IsCancel, CDialog::kFadeSeconds);
    return true;
}

bool CShowInGameMenuAction::DeclareClass(CClassDeclaration<CShowInGameMenuAction>&)
{
    return true;
}

CShowInGameMenuAction::CShowInGameMenuAction() = default;
CShowInGameMenuAction::~CShowInGameMenuAction() = default;

bool CShowInGameMenuAction::Execute()
{
    auto* source = dynamic_cast<IDialogSource*>(GetOwnerProject().get());
    auto menu = std::dynamic_pointer_cast<CDialog>(source ? source->GetInGameMenuDialog() : nullptr);
    if (!menu)
        return false;
    menu->Open(GetHierarchy(), CDialog::kFadeSeconds);
    return true;
}

} // namespace Kelvo
