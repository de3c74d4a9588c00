#include "resources/build/DeploymentSettings.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_ResourcesLocation, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Deployment, 0)

bool CBuildSettings_ResourcesLocation::DeclareClass(CClassDeclaration<CBuildSettings_ResourcesLocation>&)
{
    return true;
}

bool CBuildSettings_Deployment::DeclareClass(CClassDeclaration<CBuildSettings_Deployment>&)
{
    return true;
}

} // namespace Kelvo
