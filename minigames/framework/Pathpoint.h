// A node of a path graph laid out in a map. Each point names the points that
// follow it; at load the links are made mutual, so minigames walk the graph
// both ways. The point shows as a small white marker with lines to its
// successors only in an editor map; in a played map it is invisible.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/PathpointLinks.h"
#include "widgets/Panel.h"

#include <memory>
#include <vector>

namespace Kelvo {

// Gives a path-point panel the editor's white square marker, pivot in its
// centre, without moving the point.
void ApplyPathpointMarkerLook(CPanel& point);
// At load: the marker look while the point's map is open for editing, else
// hidden.
void ShowPathpointMarkerInEditorOnly(CPanel& point);

class CPathpoint : public CPanel
{
    KELVO_DECLARE_CLASS(CPathpoint, CPanel)

public:
    static constexpr const char* kMarkerTexture = "_whitetex.png";
    static constexpr float kMarkerSize = 10.0f;

    CPathpoint();
    ~CPathpoint() override;

    bool IsStartPathpoint() const { return m_StartPathpoint; }
    bool IsEndPathpoint() const { return m_EndPathpoint; }
    bool IsSpecialPathpoint() const { return m_SpecialPathpoint; }
    bool IsCheckpointPathpoint() const { return m_CheckpointPathpoint; }
    bool IsBlocked() const { return m_Blocked; }
    float GetProgress() const { return m_Progress; }
    void Block() { m_Blocked = true; }
    void Unblock() { m_Blocked = false; }

    // Neighbours come from the linked list, both directions, not from the
    // authored successors.
    unsigned GetNextPathpointsCount() const { return static_cast<unsigned>(m_Linked.Count()); }
    // Empty past the list or when the entry no longer resolves.
    std::shared_ptr<CPathpoint> GetNextPathpoint(int index) const { return m_Linked.Get(index); }
    // Appends the point unless an entry already resolves to it.
    void AddLinkedPathpoint(const std::shared_ptr<CPathpoint>& other) { m_Linked.Add(other); }

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    std::vector<reference_ptr<CPathpoint>> m_NextPathpoints;
    bool m_StartPathpoint = false;
    bool m_EndPathpoint = false;
    bool m_SpecialPathpoint = false;
    bool m_CheckpointPathpoint = false;
    bool m_Blocked = false;
    float m_Progress = 0.0f;

    CPathpointLinks<CPathpoint> m_Linked;
};

} // namespace Kelvo
