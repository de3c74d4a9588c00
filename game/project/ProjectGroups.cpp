#include "game/project/ProjectGroups.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Group, CLASS_FLAG_PROJECT_NODE)

bool CProject_Group::DeclareClass(CClassDeclaration<CProject_Group>& c)
{
    c.Group("Editor Only");
    c.Field<&CProject_Group::m_CEOnly>("CE_Only").Flags(FIELD_FLAG_MARKED);
    c.Group("");
    return true;
}

} // namespace Kelvo
