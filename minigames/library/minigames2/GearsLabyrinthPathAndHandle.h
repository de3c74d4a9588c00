// The pieces of the gears labyrinth: the path points that make up its graph
// and the handles the player drags along it. Neither moves by itself; the
// labyrinth minigame reads the links and the blocking flags and moves the
// handles.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/PathpointLinks.h"
#include "widgets/Panel.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CGLPathpoint : public CPanel
{
    KELVO_DECLARE_CLASS(CGLPathpoint, CPanel)

public:
    ~CGLPathpoint() override;

    // Silent: no notification, no event.
    void Block() { m_Blocked = true; }
    void Unblock() { m_Blocked = false; }
    bool IsBlocked() const { return m_Blocked; }
    bool IsSpecial() const { return m_Special; }

    // Empty out of range or when the entry does not resolve.
    std::shared_ptr<CGLPathpoint> GetLinkedPathpoint(int index) const { return m_LinkedPathpoints.Get(index); }
    int GetLinkedCount() const { return m_LinkedPathpoints.Count(); }
    // Appends unless an entry already resolves to that object.
    void AddLinkedPathpoint(const std::shared_ptr<CGLPathpoint>& pathpoint) { m_LinkedPathpoints.Add(pathpoint); }

    // The marker look whatever the flag says.
    void PreloadResources(bool fromFile) override;
    // Links both ways; hidden outside an open editor map.
    void OnLoad() override;
    // An edit of the links rebuilds them without the back links.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // Draws the links while the map is open for editing.
    void Update(float seconds) override;

private:
    std::vector<reference_ptr<CGLPathpoint>> m_NextPathpoints;
    bool m_StartPathpoint = false;
    bool m_EndPathpoint = false;
    bool m_Special = false;
    bool m_Checkpoint = false;
    bool m_Blocked = false;
    float m_Progress = 0.0f;

    // Both directions.
    CPathpointLinks<CGLPathpoint> m_LinkedPathpoints;
};

class CGearsLabyrinthHandle : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CGearsLabyrinthHandle, CMinigameObject)

public:
    ~CGearsLabyrinthHandle() override;

    // Nothing without a skip path point.
    void MoveToSkipPathpoint();
    bool IsDragging() const { return m_Dragging; }

    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    // Only the drag, and the handle never follows the pointer by itself.
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    reference_ptr<CGLPathpoint> m_SkipPathpoint;
    bool m_Dragging = false;
};

} // namespace Kelvo
