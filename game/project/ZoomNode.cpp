#include "game/project/ZoomNode.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Zoom, CLASS_FLAG_PROJECT_NODE)

bool CProject_Zoom::DeclareClass(CClassDeclaration<CProject_Zoom>& c)
{
    c.Field<&CProject_Zoom::m_UseOwnResGroup>("Use Own Res Group");
    return true;
}

} // namespace Kelvo
