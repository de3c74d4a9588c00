#include "game/chat/scroller/SceneScrollerInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/chat/scroller/SceneScroller.h"
#include "game/chat/scroller/SetSceneScrollerAction.h"

namespace Kelvo {

void InstallSceneScroller()
{
    AddEngineClasses({
        &CSceneScroller::GetStaticTypeInfo,
        &CSetSceneScrollerAction::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
