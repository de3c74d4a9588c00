#include "game_module/Subsystems.h"

#include "core/engine/EngineServices.h"
#include "core/hierarchy/MapFileServices.h"
#include "game/project/ProjectHooks.h"
#include "platform/input/InputFactories.h"

namespace Kelvo {

void InstallSubsystems()
{
    // In the order engine creation first uses them: the core's porting
    // manager and background I/O come before input and cursor; the maps and
    // the project are needed from project loading on.
    InstallEngineServices();
    InstallInputFactories();
    InstallMapFileServices();
    InstallProjectHooks();
}

} // namespace Kelvo
