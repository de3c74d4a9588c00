#include "minigames/framework/MinigameFrameworkInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "minigames/framework/BaseMinigame.h"

namespace Kelvo {

void InstallMinigameFramework()
{
    AddEngineClasses({
        &CBaseMinigame::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
