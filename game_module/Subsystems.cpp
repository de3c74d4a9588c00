#include "game_module/Subsystems.h"

#include "core/engine/EngineServices.h"
#include "core/hierarchy/MapFileServices.h"
#include "game/project/ProjectHooks.h"
#include "logic/actions/ActionsInstall.h"
#include "platform/input/InputFactories.h"
#include "resources/build/BuildSettingsInstall.h"
#include "scenario/ScenarioInstall.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo {

void InstallSubsystems()
{
    // In the order engine creation first uses them: the core's porting
    // manager and background I/O come before input, the widget input routing
    // and the cursor; the maps and the project are needed from project
    // loading on.
    InstallEngineServices();
    InstallInputFactories();
    InstallWidgetInputFactories();
    InstallMapFileServices();
    InstallProjectHooks();
    InstallBuildSettings();
    InstallActions();
    InstallScenario();
}

} // namespace Kelvo
