#include "resources/info/TextureInformationInstall.h"

#include "core/engine/interface/EngineHooks.h"
#include "resources/info/TextureInformationManager.h"

namespace Kelvo {

void InstallTextureInformation()
{
    EngineHooks().m_CreateTextureInformationManager = &CTextureInformationManager::GetInstance;
}

} // namespace Kelvo
