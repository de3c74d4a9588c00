// Find the path: the player traces a route of path points over a map picture,
// dragging from the last checkpoint reached. While the drag stays within the
// tolerance of a link leaving the point reached last, the trail advances along
// it and is drawn as a row of small images. A checkpoint confirms the trail up
// to it; leaving the route or letting go drops the unconfirmed part. The end
// point wins; a skip draws the solution route.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPanel;
class CPathpoint;
class CScenario;
class IGfxCustom2D;
struct SDragGestureEventInfo;
struct SEventCallInfo;

// One drawn stretch of the route; a stretch and its reverse are the same edge.
struct SPathSegment
{
    std::weak_ptr<CPathpoint> m_First;
    std::weak_ptr<CPathpoint> m_Second;
};

class CFindPathMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CFindPathMinigame, CBaseMinigame)

public:
    // The drag record's layer that keeps the map panel where it lies.
    static constexpr int32_t kMapDragLayer = 7;
    // The height of the screen a project's native width goes with.
    static constexpr float kNativeHeight = 768.0f;

    CFindPathMinigame();
    ~CFindPathMinigame() override;

    // The distance from the point to the segment, truncated to a whole number.
    static uint32_t DistanceToSegment(const vec2& point, const vec2& a, const vec2& b);

    // Reflected handlers of the map panel's events.
    void OnMapDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void OnMapDragUpdate(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void OnMapDragEnd(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void OnMapGetExpectedGestures(const SEventCallInfo& call);

    // The drawn stretch between two points, trail first; empty when none.
    std::shared_ptr<SPathSegment> FindSegment(const std::shared_ptr<CPathpoint>& a,
                                              const std::shared_ptr<CPathpoint>& b) const;
    void CollectPathpoints();
    // The route between linked special points and every checkpoint marker,
    // each checkpoint listed once.
    void BuildSolvedPath();
    void RebuildMeshes(bool rebuild);

    bool IsDragging() const { return m_Dragging; }
    std::shared_ptr<CPathpoint> GetCurrentPathpoint() const { return m_CurrentPathpoint.lock(); }
    std::shared_ptr<CPathpoint> GetCheckpointPathpoint() const { return m_CheckpointPathpoint.lock(); }
    const std::vector<std::shared_ptr<SPathSegment>>& GetPassedSegments() const { return m_PassedSegments; }
    const std::vector<std::shared_ptr<SPathSegment>>& GetTrailSegments() const { return m_TrailSegments; }
    const std::vector<std::weak_ptr<CPathpoint>>& GetReachedCheckpoints() const { return m_ReachedCheckpoints; }
    const std::shared_ptr<IGfxCustom2D>& GetPathMesh() const { return m_PathMesh; }
    const std::shared_ptr<IGfxCustom2D>& GetCheckpointMesh() const { return m_CheckpointMesh; }

    void InitMinigame() override;
    void PerformSkip() override;
    void OnLoad() override;
    void OnHierarchyActivated() override;
    // Takes the frame's next render order for both meshes.
    void PrepareRender() override;
    void Destroy() override;

private:
    void CreateMeshes();
    void SetupMeshes();
    // The screen's size: the project's native width, else the design size.
    vec2 ScreenSize() const;
    vec2 DragPoint(const SDragGestureEventInfo& info);
    // Writes the segment's quads from the vertex index on.
    void AddSegmentQuads(const SPathSegment& segment, int32_t vertex, float width, float height, int32_t count);
    // The number of quads a segment gets at the spacing.
    static int32_t QuadCount(const SPathSegment& segment, float spacing);
    // Moves the trail behind the confirmed route and plays the sound.
    void ReachCheckpoint(const std::shared_ptr<CPathpoint>& checkpoint);
    bool WasReached(const std::shared_ptr<CPathpoint>& checkpoint) const;
    // The reached checkpoints and the confirmed route (a won route with its
    // last stretch) into the saved fields, and back from them after a load.
    void KeepProgress();
    void RestoreProgress();

    reference_ptr<CPanel> m_MapPanel;
    reference_ptr<CPanel> m_PathTexture;
    float m_PathDensity = 1.0f;
    reference_ptr<CPanel> m_CheckpointTexture;
    uint32_t m_MaximumDistanceFromPath = 40;
    reference_ptr<CScenario> m_OutOfMapBordersScenario;
    std::string m_MoveSound;
    // Saved state, empty (never written) until a checkpoint is reached: the
    // checkpoints in order, and the confirmed route as pairs of pathpoints.
    std::vector<reference_ptr<CPathpoint>> m_SavedCheckpoints;
    std::vector<reference_ptr<CPathpoint>> m_SavedRoute;

    bool m_Dragging = false;
    vec2 m_DragPoint;
    std::vector<std::weak_ptr<CPathpoint>> m_Pathpoints;
    std::weak_ptr<CPathpoint> m_StartPathpoint;
    std::weak_ptr<CPathpoint> m_EndPathpoint;
    std::weak_ptr<CPathpoint> m_CurrentPathpoint;
    std::weak_ptr<CPathpoint> m_PreviousPathpoint;
    std::weak_ptr<CPathpoint> m_CheckpointPathpoint;
    int32_t m_MeshRenderOrder = 0;
    std::shared_ptr<IGfxCustom2D> m_PathMesh;
    std::shared_ptr<IGfxCustom2D> m_CheckpointMesh;
    std::vector<std::shared_ptr<SPathSegment>> m_PassedSegments;
    std::vector<std::shared_ptr<SPathSegment>> m_TrailSegments;
    std::vector<std::weak_ptr<CPathpoint>> m_ReachedCheckpoints;
};

} // namespace Kelvo
