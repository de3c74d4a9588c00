#include "game/project/ProjectGroups.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Group, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_GameContent, CLASS_FLAG_PROJECT_NODE)

bool CProject_Group::DeclareClass(CClassDeclaration<CProject_Group>& c)
{
    c.Group("Editor Only");
    c.Field<&CProject_Group::m_CEOnly>("CE_Only").Flags(FIELD_FLAG_MARKED);
    c.Group("");
    return true;
}

bool CProject_GameContent::DeclareClass(CClassDeclaration<CProject_GameContent>& c)
{
    using C = CProject_GameContent;
    c.Field<&C::m_ContentType>("Content Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_SaveDisabled>("Save Disabled");
    return true;
}

std::shared_ptr<IHierarchy> CProject_GameContent::GetMapFor(const std::shared_ptr<CProject_Hierarchy>& node) const
{
    return m_MapTable.GetMap(node);
}

} // namespace Kelvo
