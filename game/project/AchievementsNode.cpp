#include "game/project/AchievementsNode.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Achievements, CLASS_FLAG_PROJECT_NODE)

bool CProject_Achievements::DeclareClass(CClassDeclaration<CProject_Achievements>& c)
{
    c.Field<&CProject_Achievements::m_PrimaryType>("Primary Type").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

} // namespace Kelvo
