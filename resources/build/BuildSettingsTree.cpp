#include "resources/build/BuildSettingsTree.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_ResSetDefinitions, 0)
KELVO_REGISTER_CLASS(CBuildSettings_ResSetGroup, 0)
KELVO_REGISTER_CLASS(CBuildSettings_BuildDefinitions, 0)

bool CBuildSettings_ResSetDefinitions::DeclareClass(CClassDeclaration<CBuildSettings_ResSetDefinitions>&)
{
    return true;
}

void CBuildSettings_ResSetDefinitions::GetCreatableChildClasses(CreatableClassList& classes) const
{
    classes.emplace_back("CBuildSettings_ResSetGroup", "Resources Sets Group");
}

bool CBuildSettings_ResSetGroup::DeclareClass(CClassDeclaration<CBuildSettings_ResSetGroup>& c)
{
    using C = CBuildSettings_ResSetGroup;
    DeclareValueListField(c.Field<&C::m_TargetPlatform>("Target platform"),
                          "Platform on which this resources settings should be applied");
    return true;
}

void CBuildSettings_ResSetGroup::GetCreatableChildClasses(CreatableClassList& classes) const
{
    classes.emplace_back("CBuildSettings_ResourcesSet", "Resources Set");
}

bool CBuildSettings_BuildDefinitions::DeclareClass(CClassDeclaration<CBuildSettings_BuildDefinitions>& c)
{
    using C = CBuildSettings_BuildDefinitions;
    // Written even when empty: an emptied list would otherwise load as the
    // constructor's two groups.
    DeclarePlainField(c.Field<&C::m_MultivalueGroups>("Multivalue Groups"),
                      "Definition of all possible multivalue groups in this project", FIELD_FLAG_SKIP_DEFAULT_CHECK);
    return true;
}

void CBuildSettings_BuildDefinitions::GetCreatableChildClasses(CreatableClassList& classes) const
{
    classes.emplace_back("CBuildSettings_Build", "Build");
}

} // namespace Kelvo
