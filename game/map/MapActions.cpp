#include "game/map/MapActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/map/GameMap.h"
#include "game/map/GameMapLocation.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CRefreshMapAction, 0)
KELVO_REGISTER_CLASS(CControlMapAction, 0)
KELVO_REGISTER_CLASS(CForceCurrentMapLocationAction, 0)
KELVO_REGISTER_CLASS(CLockMapElementsAction, 0)
KELVO_REGISTER_CLASS(CMarkAsVisitedAction, 0)

bool CRefreshMapAction::DeclareClass(CClassDeclaration<CRefreshMapAction>& c)
{
    c.Field<&CRefreshMapAction::m_Map>("Map");
    return true;
}

CRefreshMapAction::CRefreshMapAction() = default;
CRefreshMapAction::~CRefreshMapAction() = default;

bool CRefreshMapAction::Execute()
{
    if (std::shared_ptr<CGameMap> map = m_Map.Get())
        map->RefreshMap();
    return true;
}

bool CControlMapAction::DeclareClass(CClassDeclaration<CControlMapAction>& c)
{
    c.Field<&CControlMapAction::m_ControlType>("Control Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&CControlMapAction::m_Instant>("Instant");
    return true;
}

CControlMapAction::CControlMapAction() = default;
CControlMapAction::~CControlMapAction() = default;

bool CControlMapAction::Execute()
{
    std::shared_ptr<CGameMap> map = m_GameMap.lock();
    if (!map) {
        map = FindGameMap(GetHierarchy());
        m_GameMap = map;
    }
    if (!map)
        return true;
    switch (m_ControlType) {
    case CONTROL_SHOW:
        map->Show(m_Instant);
        break;
    case CONTROL_HIDE:
        map->Hide(m_Instant);
        break;
    case CONTROL_TOGGLE:
        if (map->IsShown())
            map->Hide(m_Instant);
        else
            map->Show(m_Instant);
        break;
    default:
        break;
    }
    return true;
}

bool CForceCurrentMapLocationAction::DeclareClass(CClassDeclaration<CForceCurrentMapLocationAction>& c)
{
    c.Field<&CForceCurrentMapLocationAction::m_Location>("Location");
    return true;
}

CForceCurrentMapLocationAction::CForceCurrentMapLocationAction() = default;
CForceCurrentMapLocationAction::~CForceCurrentMapLocationAction() = default;

bool CForceCurrentMapLocationAction::Execute()
{
    if (std::shared_ptr<CGameMapLocation> location = m_Location.Get())
        location->OnEnterLocation();
    return true;
}

bool CLockMapElementsAction::DeclareClass(CClassDeclaration<CLockMapElementsAction>& c)
{
    using C = CLockMapElementsAction;
    c.Field<&C::m_Targets>("Targets");
    c.Field<&C::m_Lock>("Lock");
    c.Field<&C::m_GameMap>("Game Map");
    return true;
}

CLockMapElementsAction::CLockMapElementsAction() = default;
CLockMapElementsAction::~CLockMapElementsAction() = default;

bool CLockMapElementsAction::Execute()
{
    for (const reference_ptr<CHierarchyObject>& reference : m_Targets) {
        std::shared_ptr<CHierarchyObject> target = reference.Get();
        if (auto location = std::dynamic_pointer_cast<CGameMapLocation>(target))
            location->SetLocked(m_Lock);
        else if (auto connector = std::dynamic_pointer_cast<CGameMapConnector>(target))
            connector->SetLocked(m_Lock);
    }
    return true;
}

bool CMarkAsVisitedAction::DeclareClass(CClassDeclaration<CMarkAsVisitedAction>& c)
{
    c.Field<&CMarkAsVisitedAction::m_Targets>("Targets");
    return true;
}

CMarkAsVisitedAction::CMarkAsVisitedAction() = default;
CMarkAsVisitedAction::~CMarkAsVisitedAction() = default;

bool CMarkAsVisitedAction::Execute()
{
    for (const reference_ptr<CHierarchyObject>& reference : m_Targets)
        if (auto location = std::dynamic_pointer_cast<CGameMapLocation>(reference.Get()))
            location->MarkVisited();
    return true;
}

} // namespace Kelvo
