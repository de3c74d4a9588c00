#include "resources/info/ResourceInformationInstall.h"

#include "core/engine/interface/MeskServices.h"
#include "resources/info/NewResourceInformationManager.h"

namespace Kelvo {

void InstallResourceInformation()
{
    MeskFactories().m_CreateNewResourceInformationManager = [] {
        return std::make_shared<CNewResourceInformationManager>();
    };
}

} // namespace Kelvo
