#include "minigames/framework/MinigameFrameworkInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/MultiMinigame.h"
#include "minigames/framework/StageMinigame.h"

namespace Kelvo {

void InstallMinigameFramework()
{
    AddEngineClasses({
        &CBaseMinigame::GetStaticTypeInfo,
        &CMinigameObject::GetStaticTypeInfo,
        &CStageMinigame::GetStaticTypeInfo,
        &CMultiMinigame::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
