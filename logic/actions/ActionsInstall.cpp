#include "logic/actions/ActionsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/AnimationActions.h"
#include "logic/actions/CallActions.h"
#include "logic/actions/CommentActions.h"
#include "logic/actions/CursorAnimationAction.h"
#include "logic/actions/CutsceneAction.h"
#include "logic/actions/CustomAction.h"
#include "logic/actions/DecZoomCounterAction.h"
#include "logic/actions/DelayAction.h"
#include "logic/actions/DiaryActions.h"
#include "logic/actions/EffectActions.h"
#include "logic/actions/FlyToActions.h"
#include "logic/actions/GuideActions.h"
#include "logic/actions/ImageActions.h"
#include "logic/actions/InterfaceActions.h"
#include "logic/actions/InventoryActions.h"
#include "logic/actions/ItemActions.h"
#include "logic/actions/ListActions.h"
#include "logic/actions/LocationAudioActions.h"
#include "logic/actions/LogDebugInfoAction.h"
#include "logic/actions/MinigameActions.h"
#include "logic/actions/MusicActions.h"
#include "logic/actions/ObjectStateActions.h"
#include "logic/actions/SceneZoomActions.h"
#include "logic/actions/SoundActions.h"
#include "logic/actions/SoundtrackAction.h"
#include "logic/actions/SuddenZoomActions.h"
#include "logic/actions/SwitchActions.h"
#include "logic/actions/TimerActions.h"
#include "logic/actions/ToolBoxActions.h"
#include "logic/actions/ViewZoomActions.h"

namespace Kelvo {

void InstallActions()
{
    AddEngineClasses({
        &CActionLogic::GetStaticTypeInfo,
        &CDelayAction::GetStaticTypeInfo,
        &CGroupAction::GetStaticTypeInfo,
        &CIfElseAction::GetStaticTypeInfo,
        &CRandomAction::GetStaticTypeInfo,
        &CCustomAction::GetStaticTypeInfo,
        &CTriggerAction::GetStaticTypeInfo,
        &CCallFunctionAction::GetStaticTypeInfo,
        &CSendValueAction::GetStaticTypeInfo,
        &CLogDebugInfoAction::GetStaticTypeInfo,
        &CStartTimerAction::GetStaticTypeInfo,
        &CStopTimerAction::GetStaticTypeInfo,
        &CPauseTimerAction::GetStaticTypeInfo,
        &CSetZoomingRectangleAction::GetStaticTypeInfo,
        &CEnsureSceneZoomAction::GetStaticTypeInfo,
        &CCollectAchievementAction::GetStaticTypeInfo,
        &CAddItemAction::GetStaticTypeInfo,
        &CDestroyItemAction::GetStaticTypeInfo,
        &CDropItemAction::GetStaticTypeInfo,
        &CStartMGAction::GetStaticTypeInfo,
        &CInvokeHLAction::GetStaticTypeInfo,
        &CCloseHLAction::GetStaticTypeInfo,
        &CChangeAETypeAction::GetStaticTypeInfo,
        &CBlockInventoryAction::GetStaticTypeInfo,
        &CUnlockDiaryEntryAction::GetStaticTypeInfo,
        &CUnlockDiaryObjectiveAction::GetStaticTypeInfo,
        &COpenCloseDiaryAction::GetStaticTypeInfo,
        &CCompleteDiaryObjectiveAction::GetStaticTypeInfo,
        &CShowDiaryTabAction::GetStaticTypeInfo,
        &CSwitchDiaryPageAction::GetStaticTypeInfo,
        &CChangeDiaryPageAction::GetStaticTypeInfo,
        &CResetRadioGroupAction::GetStaticTypeInfo,
        &CInsertItemToBox::GetStaticTypeInfo,
        &CToggleButtonAction::GetStaticTypeInfo,
        &CSolveAction::GetStaticTypeInfo,
        &CHideTutorialAction::GetStaticTypeInfo,
        &CStartNextMgStageAction::GetStaticTypeInfo,
        &CFinishMinigameAction::GetStaticTypeInfo,
        &CActivateDiaryButtonAction::GetStaticTypeInfo,
        &COpenURLAction::GetStaticTypeInfo,
        &CResetHoInstancesAction::GetStaticTypeInfo,
        &CResetMGAction::GetStaticTypeInfo,
        &CFreezeInventoryAction::GetStaticTypeInfo,
        &CUseItemAction::GetStaticTypeInfo,
        &CEnableMapElementsAction::GetStaticTypeInfo,
        &CSetInventoryAutoHidingAction::GetStaticTypeInfo,
        &CDestroyItemV2Action::GetStaticTypeInfo,
        &CStartIHOSInstanceAction::GetStaticTypeInfo,
        &CFinishIHOSInstanceAction::GetStaticTypeInfo,
        &CInvokeSubtitleCommentAction::GetStaticTypeInfo,
        &CInvokeCommentAction::GetStaticTypeInfo,
        &CInvokeMajorCommentAction::GetStaticTypeInfo,
        &CInvokeLipsyncMajorCommentAction::GetStaticTypeInfo,
        &CInvokeLipsyncCommentAction::GetStaticTypeInfo,
        &CPlaySoundAction::GetStaticTypeInfo,
        &CPlayUniqueSoundAction::GetStaticTypeInfo,
        &CForcePlaylistAction::GetStaticTypeInfo,
        &CStopSongAction::GetStaticTypeInfo,
        &CStopSongForTimeAction::GetStaticTypeInfo,
        &CStopSoundAction::GetStaticTypeInfo,
        &CSetAmbientVolumeAction::GetStaticTypeInfo,
        &CSetMusicVolumeMultiplerAction::GetStaticTypeInfo,
        &CStopLocationAmbientsAction::GetStaticTypeInfo,
        &CStartLocationAmbientsAction::GetStaticTypeInfo,
        &CSaveSoundtrackAction::GetStaticTypeInfo,
        &CPlayFXAction::GetStaticTypeInfo,
        &CStopFXAction::GetStaticTypeInfo,
        &CTriggerFaderAction::GetStaticTypeInfo,
        &CTriggerWaverAction::GetStaticTypeInfo,
        &CChangeClothParams::GetStaticTypeInfo,
        &CForceImpulseAction::GetStaticTypeInfo,
        &CMoveObjectAction::GetStaticTypeInfo,
        &CToggleGlimmeringAction::GetStaticTypeInfo,
        &CSwapBackgroundAction::GetStaticTypeInfo,
        &CSwapStaticAction::GetStaticTypeInfo,
        &CRenderToTextureAction::GetStaticTypeInfo,
        &CSaveWallpaperAction::GetStaticTypeInfo,
        &CPlayCursorAnimationAction::GetStaticTypeInfo,
        &CFlyToAction::GetStaticTypeInfo,
        &CFlyToSinAction::GetStaticTypeInfo,
        &CSetStateAction::GetStaticTypeInfo,
        &CActivateAction::GetStaticTypeInfo,
        &CDeactivateAction::GetStaticTypeInfo,
        &CShowAction::GetStaticTypeInfo,
        &CHideAction::GetStaticTypeInfo,
        &CPushGameProgressAction::GetStaticTypeInfo,
        &CDestroyMeskObjectAction::GetStaticTypeInfo,
        &CSetDifficultyAction::GetStaticTypeInfo,
        &CPlayAnimationAction::GetStaticTypeInfo,
        &CStopAnimAction::GetStaticTypeInfo,
        &CSetScenarioTimeAction::GetStaticTypeInfo,
        &CJumpToAnimationTimeAction::GetStaticTypeInfo,
        &CFastForwardAction::GetStaticTypeInfo,
        &CShowToolBoxAction::GetStaticTypeInfo,
        &CHideToolBoxAction::GetStaticTypeInfo,
        &CInvokeCutsceneAction::GetStaticTypeInfo,
        &CDecZoomCounterAction::GetStaticTypeInfo,
        &CSwitchAction::GetStaticTypeInfo,
        &CSetSwitchTargetAction::GetStaticTypeInfo,
        &CSuddenZoomAction::GetStaticTypeInfo,
        &CZoomToPointAction::GetStaticTypeInfo,
        &CUnzoomAction::GetStaticTypeInfo,
        &CBlockZoomingAction::GetStaticTypeInfo,
        &CUnblockZoomingAction::GetStaticTypeInfo,
        &CStartSuddenZoomAction::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
