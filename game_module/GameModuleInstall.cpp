#include "game_module/GameModuleInstall.h"

#include "game_module/ExternalObjectsLibrary.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/win32/ApplicationHooks.h"

namespace Kelvo {

void InstallGameModule()
{
    SApplicationHooks& hooks = ApplicationHooks();
    hooks.m_CreateMinigamesLibrary = [](IMesk* core) -> std::shared_ptr<IObjectLibrary> {
        return KelvoMinigamesObjectsLibrary::Create(core);
    };
    hooks.m_RegisterGameObjectLibrary = &RegisterExternalObjectsLibrary;
}

} // namespace Kelvo
