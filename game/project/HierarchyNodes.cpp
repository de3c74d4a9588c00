#include "game/project/HierarchyNodes.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/project/Project.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Hierarchy, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_Location, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_HOGame, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_MiniGame, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_Items, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_Diary, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_Templates, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_StartupMap, CLASS_FLAG_PROJECT_NODE)

bool CProject_Hierarchy::DeclareClass(CClassDeclaration<CProject_Hierarchy>& c)
{
    using C = CProject_Hierarchy;
    c.Field<&C::m_FileName>("Filename")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("MESK map (*.meskmap)")
        .Describe("Hierarchy filename.");
    c.Field<&C::m_Target>("Target").Describe("Unused.");
    c.Field<&C::m_CustomZoomScene>("Custom ZoomScene")
        .Describe("Select a ZoomScene object to use as a custom Zoom template.");
    c.Field<&C::m_Cheat>("Cheat").Describe(
        "Provide an optional Cheat to forcefully switch to this location during the game.");
    c.Field<&C::m_ForceNoBack>("Force No Back")
        .Describe("Select this flag if the player can switch back to this location using the BackSwitcher.");
    c.Field<&C::m_IsMainMenu>("Is Main Menu")
        .Describe("Select this flag if this location should be identified as the Main Menu. Only one Main Menu "
                  "location in the project is currently supported.");
    c.Field<&C::m_NoResGroup>("No Res Group")
        .Describe("Select this flag to skip resurce generation for this location. This is recommended for copies "
                  "of locations, e.g. HO Scenes or Minigames in Extras.");
    c.Group("Editor Only");
    c.Field<&C::m_CEOnly>("CE_Only").Flags(FIELD_FLAG_MARKED);
    c.Group("");
    return true;
}

void CProject_Hierarchy::Activate(const std::shared_ptr<CProject_GameContent>&) {}

std::shared_ptr<CHierarchyObject> CProject_Hierarchy::GetCustomZoomScene() const
{
    return ResolveOfClass(m_CustomZoomScene, "CZoomScene");
}

std::shared_ptr<CHierarchyObject> CProject_Hierarchy::GetTarget() const
{
    return std::dynamic_pointer_cast<CHierarchyObject>(m_Target.Get());
}

std::shared_ptr<CProject> CProject_Hierarchy::GetContextObject() const
{
    return CProject::OfNode(*this);
}

bool CProject_Location::DeclareClass(CClassDeclaration<CProject_Location>& c)
{
    using C = CProject_Location;
    c.Field<&C::m_ZoomRoot>("Zoom Root").Describe("Select a node to attach zooms to.");
    c.Group("Customize");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_DISABLE_IN_GAME_MENU>("Disable InGameMenu")
        .Describe("Select this flag to disable opening In Game Menu in this location.");
    c.Group("");
    return true;
}

bool CProject_Location::IsInGameMenuEnabled() const
{
    return (m_ObjectFlags & OBJECT_FLAG_DISABLE_IN_GAME_MENU) == 0;
}

std::shared_ptr<CHierarchyObject> CProject_Location::GetZoomRoot() const
{
    return std::dynamic_pointer_cast<CHierarchyObject>(m_ZoomRoot.Get());
}

bool CProject_HOGame::DeclareClass(CClassDeclaration<CProject_HOGame>&)
{
    return true;
}

bool CProject_MiniGame::DeclareClass(CClassDeclaration<CProject_MiniGame>&)
{
    return true;
}

bool CProject_Items::DeclareClass(CClassDeclaration<CProject_Items>&)
{
    return true;
}

bool CProject_Diary::DeclareClass(CClassDeclaration<CProject_Diary>&)
{
    return true;
}

bool CProject_Templates::DeclareClass(CClassDeclaration<CProject_Templates>&)
{
    return true;
}

bool CProject_StartupMap::DeclareClass(CClassDeclaration<CProject_StartupMap>&)
{
    return true;
}

} // namespace Kelvo
