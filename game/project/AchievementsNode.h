// The project node of the achievements map: it keeps one copy of the map per
// player profile and hands the game's events to the achievements.
#pragma once

#include "game/project/HierarchyNodes.h"

#include <cstdint>

namespace Kelvo {

class CProject_Achievements : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Achievements, CProject_Hierarchy)

public:
    int32_t GetPrimaryType() const { return m_PrimaryType; }

private:
    int32_t m_PrimaryType = 0;
};

} // namespace Kelvo
