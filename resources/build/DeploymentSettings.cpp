#include "resources/build/DeploymentSettings.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_ResourcesLocation, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Deployment, 0)

bool CBuildSettings_ResourcesLocation::DeclareClass(CClassDeclaration<CBuildSettings_ResourcesLocation>& c)
{
    // The one build settings field without the common flag.
    c.Field<&CBuildSettings_ResourcesLocation::m_Path>("Path");
    return true;
}

bool CBuildSettings_Deployment::DeclareClass(CClassDeclaration<CBuildSettings_Deployment>& c)
{
    using C = CBuildSettings_Deployment;
    DeclarePlainField(c.Field<&C::m_FilesToCopy>("Files to copy"), nullptr);
    DeclarePlainField(c.Field<&C::m_NantFile>("Nant file"), nullptr);
    DeclarePlainField(c.Field<&C::m_NantTargets>("Nant targets"), nullptr);
    return true;
}

} // namespace Kelvo
