// Script actions that drive the travel map from the maps of the game: refresh
// it, slide it in or out, force the current location, lock or unlock
// locations and paths, and mark locations visited. Each always succeeds.
#pragma once

#include "core/reflection/Reference.h"
#include "game/map/GameMap.h"
#include "logic/actions/ActionLogic.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CRefreshMapAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CRefreshMapAction, CActionLogic)

public:
    CRefreshMapAction();
    ~CRefreshMapAction() override;
    bool Execute() override;

private:
    reference_ptr<CGameMap> m_Map;
};

class CControlMapAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CControlMapAction, CActionLogic)

public:
    enum EControl : int32_t
    {
        CONTROL_SHOW = 0,
        CONTROL_HIDE = 1,
        CONTROL_TOGGLE = 2,
    };

    CControlMapAction();
    ~CControlMapAction() override;
    // Without a game map in the action's own map it does nothing.
    bool Execute() override;

private:
    int32_t m_ControlType = CONTROL_TOGGLE;
    bool m_Instant = false;
    // Found on the first run.
    std::weak_ptr<CGameMap> m_GameMap;
};

class CForceCurrentMapLocationAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CForceCurrentMapLocationAction, CActionLogic)

public:
    CForceCurrentMapLocationAction();
    ~CForceCurrentMapLocationAction() override;
    bool Execute() override;

private:
    reference_ptr<CGameMapLocation> m_Location;
};

// The change shows at the map's next refresh.
class CLockMapElementsAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CLockMapElementsAction, CActionLogic)

public:
    CLockMapElementsAction();
    ~CLockMapElementsAction() override;
    bool Execute() override;

private:
    std::vector<reference_ptr<CHierarchyObject>> m_Targets;
    bool m_Lock = true;
    // Not read: the targets name their map.
    reference_ptr<CGameMap> m_GameMap;
};

class CMarkAsVisitedAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CMarkAsVisitedAction, CActionLogic)

public:
    CMarkAsVisitedAction();
    ~CMarkAsVisitedAction() override;
    bool Execute() override;

private:
    std::vector<reference_ptr<CHierarchyObject>> m_Targets;
};

} // namespace Kelvo
