#include "game/dialogs/DialogsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/dialogs/CreateNewProfileDialog.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/InGameMenuDialog.h"
#include "game/dialogs/MessageDialogs.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/PageActions.h"
#include "game/dialogs/PageContainer.h"
#include "game/dialogs/PageNumberLabel.h"
#include "game/dialogs/ProfileChecks.h"
#include "game/dialogs/ProfileDialog.h"

namespace Kelvo {

void InstallDialogs()
{
    // In the engine's registration order. The difficulty dialog is no
    // engine class: its own registration makes it known.
    AddEngineClasses({
        &CCheckProfilesAction::GetStaticTypeInfo,
        &CDialog::GetStaticTypeInfo,
        &CShowDialogAction::GetStaticTypeInfo,
        &CHideDialogAction::GetStaticTypeInfo,
        &CShowInGameMenuAction::GetStaticTypeInfo,
        &CProfileDialog::GetStaticTypeInfo,
        &COptionsDialog::GetStaticTypeInfo,
        &CInfoDialog::GetStaticTypeInfo,
        &CInfoListFullDialog::GetStaticTypeInfo,
        &CInfoBadProfileNameDialog::GetStaticTypeInfo,
        &CInfoNoProfileSelectedDialog::GetStaticTypeInfo,
        &CInfoBadScreenSizeDialog::GetStaticTypeInfo,
        &CInfoNoSoundCardDialog::GetStaticTypeInfo,
        &CQuestionDialog::GetStaticTypeInfo,
        &CQuestionQuitDialog::GetStaticTypeInfo,
        &CQuestionBackToMenuDialog::GetStaticTypeInfo,
        &CQuestionDeleteProfileDialog::GetStaticTypeInfo,
        &CCreateNewProfileDialog::GetStaticTypeInfo,
        &CInfoCorruptedProfilesDialog::GetStaticTypeInfo,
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
