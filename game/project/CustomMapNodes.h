// Map nodes with a role of their own: maps poured into another map on
// request, the dialogs of a content type, the in-game menu and a content's HUD.
#pragma once

#include "game/project/HierarchyNodes.h"

#include <cstdint>

namespace Kelvo {

// Loaded only on request, in the background, into a parent of another map;
// raises "OnLoad" when done.
class CProject_CustomMap : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_CustomMap, CProject_Hierarchy)
};

class CProject_Dialogs : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Dialogs, CProject_Hierarchy)

public:
    // The content type whose dialogs the map holds.
    int32_t GetContentType() const { return m_ContentType; }

private:
    int32_t m_ContentType = 0;
};

class CProject_InGameMenu : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_InGameMenu, CProject_Hierarchy)
};

// With the nodes below it, the HUD of its game content.
class CProject_HUD : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_HUD, CProject_Hierarchy)
};

} // namespace Kelvo
