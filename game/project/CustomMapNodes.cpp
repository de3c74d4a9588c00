#include "game/project/CustomMapNodes.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_CustomMap, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_Dialogs, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_InGameMenu, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_HUD, CLASS_FLAG_PROJECT_NODE)

bool CProject_CustomMap::DeclareClass(CClassDeclaration<CProject_CustomMap>& c)
{
    c.Trigger("OnLoad");
    return true;
}

bool CProject_Dialogs::DeclareClass(CClassDeclaration<CProject_Dialogs>& c)
{
    c.Field<&CProject_Dialogs::m_ContentType>("Content Type").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CProject_InGameMenu::DeclareClass(CClassDeclaration<CProject_InGameMenu>&)
{
    return true;
}

bool CProject_HUD::DeclareClass(CClassDeclaration<CProject_HUD>&)
{
    return true;
}

} // namespace Kelvo
