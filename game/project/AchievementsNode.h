// The project node of the achievements map: it keeps one copy of the map per
// player profile and hands the game's events to the achievements.
#pragma once

#include "game/project/HierarchyNodes.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IHierarchy;

class CProject_Achievements : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Achievements, CProject_Hierarchy)

public:
    int32_t GetPrimaryType() const { return m_PrimaryType; }
    // The achievements map, once the start-up job has loaded it.
    void SetMap(const std::shared_ptr<IHierarchy>& map) { m_Map = map; }
    std::shared_ptr<IHierarchy> GetMap() const { return m_Map.lock(); }

private:
    int32_t m_PrimaryType = 0;
    // The project's loaded-map table owns it.
    std::weak_ptr<IHierarchy> m_Map;
};

} // namespace Kelvo
