// Map nodes with a role of their own: maps poured into another map on
// request, the dialogs of a content type, the in-game menu and a content's HUD.
#pragma once

#include "game/project/HierarchyNodes.h"

#include <cstdint>

namespace Kelvo {

class IHierarchy;

// Loaded only on request, in the background, into a parent of another map;
// raises "OnLoad" when done.
class CProject_CustomMap : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_CustomMap, CProject_Hierarchy)

public:
    enum EState : int32_t
    {
        STATE_IDLE = 0,
        STATE_REQUESTED = 1,
        STATE_LOADING = 2,
    };

    CProject_CustomMap();
    ~CProject_CustomMap() override;

    // Asks for the file's objects under the parent; the owner map defaults
    // to the parent's map. False, changing nothing, without either. A second
    // request before the first ended replaces the first.
    virtual bool Load(const std::shared_ptr<CHierarchyObject>& parent, const std::shared_ptr<IHierarchy>& owner);
    // Starts the read when the background loader is free, and pours the
    // objects under the parent once it is free again.
    void Update(float seconds) override;

    int32_t GetState() const { return m_State; }

private:
    void FinishLoad();

    std::shared_ptr<IHierarchy> m_TempMap;
    std::weak_ptr<IHierarchy> m_OwnerMap;
    std::weak_ptr<CHierarchyObject> m_TargetParent;
    int32_t m_State = STATE_IDLE;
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
