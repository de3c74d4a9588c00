// The gears labyrinth: two handles are steered through a graph of path
// points. A dragged handle slides along its segment toward the pointer with
// acceleration, damping and a speed limit, and at a path point takes the
// linked segment nearest the pointer. Blocked path points stop it, special
// ones hold it while their segment is blocked, and gears on the way turn as
// it crosses them. The map finishes the game; a skip puts the handles on
// their skip points.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/PathEdges.h"

#include <array>
#include <memory>
#include <vector>

namespace Kelvo {

class CBaseScene2D;
class CGLPathpoint;
class CGearsLabyrinthGear;
class CGearsLabyrinthHandle;

class CGearsLabyrinthMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CGearsLabyrinthMinigame, CBaseMinigame)

public:
    // One undirected edge; t runs from 0 at the first end to 1 at the second.
    using SSegment = SPathEdge<CGLPathpoint>;
    static constexpr int kHandles = 2;

    ~CGearsLabyrinthMinigame() override;

    // Scene and screen points; the identity without an enclosing 2D scene.
    vec2 ToScreen(const vec2& scenePoint);
    vec2 ToScene(const vec2& screenPoint);
    // The unclamped parameter of the screen point along the segment; 0 on a
    // segment without screen length.
    float ProjectOnSegment(const vec2& screenPoint, const SSegment& segment);
    void PlaceHandleOnSegment(const std::shared_ptr<SSegment>& segment, float t, int handle);

    std::shared_ptr<SSegment> FindSegment(const std::shared_ptr<CGLPathpoint>& a,
                                          const std::shared_ptr<CGLPathpoint>& b) const;
    std::shared_ptr<SSegment> FindSegmentTouching(const std::shared_ptr<CGLPathpoint>& pathpoint) const;
    void CollectPathpoints();
    void BuildSegments();

    // The frame's time not used on the segment; 0 while inside it.
    float AdvanceHandle(const std::shared_ptr<SSegment>& segment, float seconds, int handle);
    void OnHandleReachedPathpoint(int handle);
    void SnapHandle(int handle);

    const std::vector<std::shared_ptr<SSegment>>& GetSegments() const { return m_Segments; }
    std::shared_ptr<SSegment> GetHandleSegment(int handle) const;
    float GetHandleSpeed(int handle) const;
    std::shared_ptr<CGLPathpoint> GetCurrentPathpoint(int handle) const;
    std::shared_ptr<CGLPathpoint> GetPreviousPathpoint(int handle) const;

    void InitMinigame() override;
    void PerformSkip() override;
    void Update(float seconds) override;

private:
    std::shared_ptr<CGearsLabyrinthHandle> Handle(int handle) const;
    std::shared_ptr<CBaseScene2D> Scene();
    // Screen positions of the segment's ends; false when one is gone.
    bool SegmentEnds(const SSegment& segment, vec2& a, vec2& b);
    // The handle's target: its kept drag position, on the screen.
    vec2 TargetOnScreen(CGearsLabyrinthHandle& handle);

    reference_ptr<CGearsLabyrinthHandle> m_Handle1;
    reference_ptr<CGearsLabyrinthHandle> m_Handle2;
    reference_ptr<CGLPathpoint> m_StartPathpoint1;
    reference_ptr<CGLPathpoint> m_StartPathpoint2;
    reference_ptr<CGLPathpoint> m_CurrentPathpoint1;
    reference_ptr<CGLPathpoint> m_PreviousPathpoint1;
    reference_ptr<CGLPathpoint> m_CurrentPathpoint2;
    reference_ptr<CGLPathpoint> m_PreviousPathpoint2;
    bool m_Initialized = false;

    // Not saved.
    std::vector<std::weak_ptr<CGLPathpoint>> m_Pathpoints;
    std::vector<std::shared_ptr<SSegment>> m_Segments;
    std::vector<std::weak_ptr<CGearsLabyrinthGear>> m_Gears;
    std::array<std::weak_ptr<SSegment>, kHandles> m_HandleSegment;
    std::array<float, kHandles> m_HandleSpeed{0.0f, 0.0f};
    std::array<float, kHandles> m_HandleIdleTime{2.0f, 2.0f};
    std::weak_ptr<CBaseScene2D> m_Scene;
};

} // namespace Kelvo
