#include "game/dialogs/DialogsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/InGameMenuDialog.h"
#include "game/dialogs/MessageDialogs.h"
#include "game/dialogs/PageActions.h"
#include "game/dialogs/PageContainer.h"
#include "game/dialogs/PageNumberLabel.h"

namespace Kelvo {

void InstallDialogs()
{
    // In the engine's registration order.
    AddEngineClasses({
        &CDialog::GetStaticTypeInfo,
        &CShowDialogAction::GetStaticTypeInfo,
        &CHideDialogAction::GetStaticTypeInfo,
        &CShowInGameMenuAction::GetStaticTypeInfo,
        &CInfoDialog::GetStaticTypeInfo,
        &CInfoListFullDialog::GetStaticTypeInfo,
        &CInfoBadProfileNameDialog::GetStaticTypeInfo,
        &CInfoNoProfileSelectedDialog::GetStaticTypeInfo,
        &CInfoBadScreenSizeDialog::GetStaticTypeInfo,
        &CInfoNoSoundCardDialog::GetStaticTypeInfo,
        &CQuestionDialog::GetStaticTypeInfo,
        &CQuestionQuitDialog::GetStaticTypeInfo,
        &CQuestionBackToMenuDialog::GetStaticTypeInfo,
        &CInGameMenuDialog::GetStaticTypeInfo,
        &CExtrasDialog::GetStaticTypeInfo,
        &CPlayingModeDialog::GetStaticTypeInfo,
        &CHelpDialog::GetStaticTypeInfo,
        &CMoreInfoDialog::GetStaticTypeInfo,
        &CPageContainer::GetStaticTypeInfo,
        &CPage::GetStaticTypeInfo,
        &CPageContainerAction::GetStaticTypeInfo,
        &CShowNextPageAction::GetStaticTypeInfo,
        &CShowPrevPageAction::GetStaticTypeInfo,
        &CShowPageAction::GetStaticTypeInfo,
        &CPageNumberLabel::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
