// A close-up of a location or minigame: a child node naming the close-up's
// map, which the game content loads into a zoom group of the location.
#pragma once

#include "game/project/HierarchyNodes.h"

namespace Kelvo {

class CProject_Zoom : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Zoom, CProject_Hierarchy)

public:
    // "Use Own Res Group": the close-up's textures get a resource group of their own.
    bool GetZoomOption() const override { return m_UseOwnResGroup; }

private:
    bool m_UseOwnResGroup = false;
};

} // namespace Kelvo
