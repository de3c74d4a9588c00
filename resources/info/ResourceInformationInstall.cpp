#include "resources/info/ResourceInformationInstall.h"

#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "resources/info/NewResourceInformationManager.h"
#include "resources/info/ResourceInformationManager.h"

namespace Kelvo {

void InstallResourceInformation()
{
    MeskFactories().m_CreateNewResourceInformationManager = [] {
        return std::make_shared<CNewResourceInformationManager>();
    };
    EngineHooks().m_CreateResourceInformationManager = []() -> std::shared_ptr<IResourceInformationManager> {
        return CResourceInformationManager::Create();
    };
}

} // namespace Kelvo
