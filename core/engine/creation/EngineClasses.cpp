#include "core/engine/creation/EngineClasses.h"

#include "core/base/Log.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassTypeInfo.h"

#include <algorithm>

namespace Kelvo {

const std::vector<std::string>& GetEngineClassOrder()
{
    static const std::vector<std::string> s_Order = {
        "CActionKey", "CActionBool", "CActionColor", "CActionFloat", "CActionQuaternion", "CActionVec2",
        "CActionVec2Sin", "CActionVec3", "CAction", "CCursorObject", "CCursorPreset", "CEmitter2D", "CParticle2D",
        "CParticleEffect2D", "CParticleSystem", "CGameObject", "CImageButton", "CNoInputButton",
        "CInventorySlideArea", "CComment", "CInventory", "CHintSystem", "CHintCompass", "CHOInstance", "CHUD",
        "CHOInventory", "CHOItemBase", "CHOItem", "CFrogElement", "CFrogItem", "CInventorySlot", "CItem",
        "CLevelActions", "CObjectFlightAction", "CLogicObject", "CNewObjectPanel", "CHierarchyObject",
        "CHierarchyRoot", "CHierarchyObject2D", "CKey", "CKeyFireAction", "CKeyBool", "CKeyColor", "CKeyBaseFloat",
        "CKeyFloat", "CKeyAngle", "CKeyQuaternion", "CKeyString", "CKeyVec2", "CKeyVec3", "CBaseMinigame",
        "CMinigameObject", "CStageMinigame", "CMultiMinigame", "CItemFlight", "CHighLight", "CClipWindow",
        "CHighLightEx", "CHighLightSpot", "CSimpleCloth", "CCloth2D", "CTutorialObject", "CGestureTutorialObject",
        "CLocationSwitcherTutorialObject", "CLocation", "CAmbientSound", "CKeyTrigger", "CItemBox", "CEyeObject",
        "CSplashScreen", "CCurrentLocationNotifier", "CCommentLabel", "CGrabbedItemIcon",
        "CObjectHighlightSettings", "CBaseLabel", "CContextLabel", "CDebugLabel", "CSlider", "CScrollArea",
        "CScrollImage", "CToolBox", "CShowToolBoxAction", "CHideToolBoxAction", "CDragWidget", "CMovablePanel",
        "CSlotBase", "CInventoryBase", "CSuddenZoom", "CHOSurvey", "CPassiveElement", "CActiveElementState",
        "CActiveElement", "CDiary", "CDiaryMapObjective", "CDiaryPage", "CDiaryPageContent",
        "CDiaryPageGenerationArea", "CDiaryObjectiveStyle", "CDiaryTab", "CDiaryPageGenerator", "CDiaryObjective",
        "CDiaryPageNumber", "CDiaryButton", "CBook", "CBookPage", "CBookPageSwitcher", "CVorlentaMapButton",
        "CProject_MechanicsSounds", "CMechanicsSound", "CCutsceneInvoker", "CCutsceneInvokerLooped",
        "CContentFilter", "CExternalLinksFilter", "CVarFilter", "CDebugFilter", "CCheatProfileFilter",
        "CGameContentFilter", "CFlickListener", "CAchievement", "CAchievementContainer", "CAchievementItemPanel",
        "CFinishGameAchievement", "CFinishMiniGameAchievement", "CFinishHiddenObjectAchievement",
        "CFinishHOMiniGameAchievement", "CBasicAchievement", "CEventAchievement", "CItemLogicSettings",
        "CStrategyGuide", "CStrategyGuideChapter", "CStrategyGuidePage", "CStrategyGuidePopupSwitcher",
        "CShowStrategyGuideChapterAction", "CChat", "CChatOption", "CChatPanel", "CChatState", "CGraph",
        "CGraphCharacter", "CGraphConnection", "CGraphNode", "CIsChatStateReachedCondition",
        "CIsCharacterInNodeCondition", "CInvokeChatAction", "CInvokeActionInNode", "CMoveCharacterToNodeAction",
        "CPlayCharacterAnimationAction", "CActivateGraphNodeAction", "CDeactivateGraphNodeAction",
        "CActivateGraphConnectionAction", "CDeactivateGraphConnectionAction", "CSceneScroller",
        "CSetSceneScrollerAction", "CActionLogic", "CPlayFXAction", "CStopFXAction", "CSetStateAction",
        "CActivateAction", "CDeactivateAction", "CShowAction", "CHideAction", "CCollectAchievementAction",
        "CInvokeSubtitleCommentAction", "CInvokeCommentAction", "CInvokeMajorCommentAction",
        "CInvokeLipsyncMajorCommentAction", "CInvokeLipsyncCommentAction", "CInvokeCutsceneAction",
        "CPlayAnimationAction", "CAddItemAction", "CSwapStaticAction", "CDestroyItemAction", "CDropItemAction",
        "CDelayAction", "CDecZoomCounterAction", "CSetScenarioTimeAction", "CStopAnimAction", "CSwitchAction",
        "CStartMGAction", "CPlaySoundAction", "CPlayUniqueSoundAction", "CSetSwitchTargetAction", "CTriggerAction",
        "CCustomAction", "CInvokeHLAction", "CCloseHLAction", "CTriggerWaverAction", "CTriggerFaderAction",
        "CChangeAETypeAction", "CForcePlaylistAction", "CBlockInventoryAction", "CPushGameProgressAction",
        "CCallFunctionAction", "CUnlockDiaryEntryAction", "CUnlockDiaryObjectiveAction", "COpenCloseDiaryAction",
        "CCompleteDiaryObjectiveAction", "CPlayCursorAnimationAction", "CShowDiaryTabAction", "CChangeClothParams",
        "CSwitchDiaryPageAction", "CChangeDiaryPageAction", "CLogDebugInfoAction", "CRandomAction",
        "CStopSongAction", "CStopSongForTimeAction", "CStopSoundAction", "CDestroyMeskObjectAction",
        "CGroupAction", "CPlayerFinishedGameAction", "CResetRadioGroupAction", "CMoveObjectAction",
        "CSuddenZoomAction", "CSetAmbientVolumeAction", "CInsertItemToBox", "CSetMusicVolumeMultiplerAction",
        "CSetDifficultyAction", "CToggleButtonAction", "CSolveAction", "CHideTutorialAction", "CFastForwardAction",
        "CZoomToPointAction", "CUnzoomAction", "CBlockZoomingAction", "CUnblockZoomingAction",
        "CStartNextMgStageAction", "CFinishMinigameAction", "CSendValueAction", "CRenderToTextureAction",
        "CSwapBackgroundAction", "CStopLocationAmbientsAction", "CStartLocationAmbientsAction", "CIfElseAction",
        "CActivateDiaryButtonAction", "COpenURLAction", "CSaveSoundtrackAction", "CSaveWallpaperAction",
        "CResetHoInstancesAction", "CResetMGAction", "CCheckProfilesAction", "CFreezeInventoryAction",
        "CJumpToAnimationTimeAction", "CStartSuddenZoomAction", "CFlyToAction", "CFlyToSinAction",
        "CUseItemAction", "CEnableMapElementsAction", "CSetInventoryAutoHidingAction", "CCondition",
        "CHOPassedCondition", "CIsActiveCondition", "CItemInInvCondition", "CItemOnMapCondition",
        "CItemPickedCondition", "CMinigamePassedCondition", "CZoomFinishedCondition",
        "CZoomCurrentlyOpenCondition", "CSaveExistsCondition", "CItemUsedUpCondition", "CIsAEInStateCondition",
        "CItemIsCompletedCondition", "CObjectiveStateCondition", "CIsLocationVisitedCondition",
        "CCompareStatesCondition", "CGameProgressCondition", "CCEContentEnabledCondition",
        "CExtrasEnabledCondition", "CFirstRunCondition", "CIsExpertModeOn", "CIsCECondition",
        "CIsTutorialFinishedCondition", "CIsTutorialActiveCondition", "CIsToggledCondition",
        "CIsInMainMenuCondition", "CIsOpenedFromMainMenuCondition", "CItemInBoxCondition",
        "CSliderPositionCondition", "CCutscenePlayedCondition", "CZoomShownCondition", "CGroup",
        "CHierarchySwitcher", "CZoomSwitcher", "CPopupSwitcher", "CSGPopupSwitcher", "CHOSwitcher",
        "CLocationSwitcher", "CFullscreenZoomSwitcher", "CMinigameSwitcher", "CExitGameSwitcher", "CBackSwitcher",
        "CForceNewGameSwitcher", "CLink", "CScenario", "CScenarioEx", "CFaderScenario", "CBaseScene2D",
        "CWideScene2D", "CNonWideScene2D", "CTextOverlay", "CTextureOverlay", "CTimer", "CStartTimerAction",
        "CStopTimerAction", "CPauseTimerAction", "CTrack", "CFireActionsTrack", "CProject",
        "CProject_Achievements", "CProject_CutScene", "CProject_StartupMap", "CProject_CutSceneWorkingThread",
        "CProject_CustomMap", "CProject_Group", "CProject_GameContent", "CProject_Hierarchy", "CProject_HOGame",
        "CProject_HUD", "CProject_InGameMenu", "CProject_Location", "CProject_Items", "CProject_MiniGame",
        "CProject_ResourcesRoot", "CProject_Resources", "CProject_TextureResources",
        "CProject_TextureResourcesUsed", "CProject_TextureResourcesUnused", "CProject_Resource",
        "CProject_TextureResource", "CProject_FontResource", "CProject_SoundResource", "CProject_VideoResource",
        "CProject_Zoom", "CProject_Diary", "CProject_PortingSettings", "CProject_CommentPresets",
        "CProject_StrategyGuide", "CProject_Dialogs", "CProject_Templates", "CProject_TapSettings",
        "CProject_Settings", "CProject_Dashboard", "CWidget", "CWidgetComponent", "CWidgetHitmapComponent",
        "CButton", "CEditBox", "CToggleButton", "CRadioGroup", "CLabel", "CLabelWithBackground", "CDynamicLabel",
        "CVersionLabel", "CLoadingLabel", "CText", "CSubtitle", "CPanel", "CMoviePanel", "CUVPanel", "CWidePanel",
        "CFrame", "CFrameDecorator", "CFader", "CBaseProgressBar", "CProgressBar", "CProgressScenario",
        "CScrollBar", "CZoomScene", "CZoomContent", "CZoomGroup", "CPopUpContent", "CMiniZoomContent",
        "CItemObject", "CWaver", "CWaverElement", "CLocationGroupResolvedIndicator", "CHierarchyPointer",
        "CCommentPreset", "CGameMapLocation", "CGameMap", "CRefreshMapAction", "CDockObject2D", "CLipsync",
        "CTapIndicator", "CZoomingRectangle", "CSetZoomingRectangleAction", "CEnsureSceneZoomAction",
        "CToggleGlimmeringAction", "CDialog", "CShowDialogAction", "CHideDialogAction", "CShowInGameMenuAction",
        "CProfileDialog", "COptionsDialog", "CInfoDialog", "CInfoListFullDialog", "CInfoBadProfileNameDialog",
        "CInfoNoProfileSelectedDialog", "CInfoBadScreenSizeDialog", "CInfoNoSoundCardDialog", "CQuestionDialog",
        "CQuestionQuitDialog", "CQuestionBackToMenuDialog", "CQuestionDeleteProfileDialog",
        "CCreateNewProfileDialog", "CInfoCorruptedProfilesDialog", "CInGameMenuDialog", "CExtrasDialog",
        "CPlayingModeDialog", "CHelpDialog", "CMoreInfoDialog", "CPageContainer", "CPage", "CPageContainerAction",
        "CShowNextPageAction", "CShowPrevPageAction", "CShowPageAction", "CPageNumberLabel",
        "CProject_MusicPlaylist", "CProject_Song", "CProject_SongLink", "CPhysicsObject2D", "CPhysicsBody2D",
        "CPhysicsBodyPoint2D", "CSpringJoint2D", "CForceImpulseAction", "CBuildSettings", "CBuildSettings_Build",
        "CBuildSettings_ResourcesSet", "CBuildSettings_Textures", "CBuildSettings_Sounds", "CBuildSettings_Videos",
        "CBuildSettings_Texts", "CBuildSettings_Fonts", "CBuildSettings_ResourcesLocation",
        "CBuildSettings_Deployment", "CItemV2Owner", "CItemV2Pickup", "CItemV2Inventory", "CItemV2Instance",
        "CItemV2Def", "CItemV2Widget", "CItemV2Appearance", "CItemV2Animation", "CIHOSInventory", "CIHOSItemDef",
        "CIHOSItemInstance", "CIHOSInstance", "CItemsSettings", "CDestroyItemV2Action", "CStartIHOSInstanceAction",
        "CFinishIHOSInstanceAction",
    };
    return s_Order;
}

namespace {

std::vector<TypeRecordAccessor>& EngineClassList()
{
    // Each subsystem below the engine core adds the accessors of its classes
    // here, keeping the order of GetEngineClassOrder; the others install theirs.
    static std::vector<TypeRecordAccessor> s_List = {
        &CHierarchyObject::GetStaticTypeInfo,
        &CHierarchyRoot::GetStaticTypeInfo,
        &CHierarchyObject2D::GetStaticTypeInfo,
    };
    return s_List;
}

// The class's place in the fixed order; the order's size when it is not there.
size_t OrderIndex(TypeRecordAccessor accessor)
{
    const std::vector<std::string>& order = GetEngineClassOrder();
    const std::shared_ptr<CClassTypeInfo>& record = accessor ? accessor() : nullptr;
    if (!record)
        return order.size();
    return static_cast<size_t>(std::find(order.begin(), order.end(), record->GetName()) - order.begin());
}

} // namespace

const std::vector<TypeRecordAccessor>& GetEngineClassList()
{
    return EngineClassList();
}

void AddEngineClasses(const std::vector<TypeRecordAccessor>& accessors)
{
    std::vector<TypeRecordAccessor>& list = EngineClassList();
    const size_t unknown = GetEngineClassOrder().size();
    for (TypeRecordAccessor accessor : accessors) {
        if (std::find(list.begin(), list.end(), accessor) != list.end())
            continue;
        const size_t index = OrderIndex(accessor);
        if (index == unknown) {
            const std::shared_ptr<CClassTypeInfo>& record = accessor ? accessor() : nullptr;
            Log("AddEngineClasses: %s is no engine class and stays out of the start-up list",
                record ? record->GetName().c_str() : "a class without a record");
            continue;
        }
        auto later = std::find_if(list.begin(), list.end(),
                                  [&](TypeRecordAccessor listed) { return OrderIndex(listed) > index; });
        list.insert(later, accessor);
    }
}

void RegisterEngineClasses()
{
    // Fetching a record makes it when it does not exist yet; nothing else is
    // done with it.
    for (TypeRecordAccessor accessor : GetEngineClassList())
        if (accessor)
            accessor();
}

} // namespace Kelvo
