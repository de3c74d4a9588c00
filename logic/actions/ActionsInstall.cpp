#include "logic/actions/ActionsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/CallActions.h"
#include "logic/actions/CustomAction.h"
#include "logic/actions/DelayAction.h"
#include "logic/actions/ListActions.h"
#include "logic/actions/LogDebugInfoAction.h"
#include "logic/actions/SceneZoomActions.h"
#include "logic/actions/TimerActions.h"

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
    });
}

} // namespace Kelvo
