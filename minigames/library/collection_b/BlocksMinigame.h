// Blocks and rotators: blocks stand on path points and are dragged along the
// links to the neighbouring points, never onto a point another block holds,
// into another block or onto a closed point. Rotators are turntables with up
// to four connected points of which only the one their gate faces is open; a
// click turns one to its next stop and the blocks on its points turn with
// it. Solved when every block stands on its correct point and turn.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CBlocksMinigame;
class CPathpoint;

class CBlock : public CPanel
{
    KELVO_DECLARE_CLASS(CBlock, CPanel)

public:
    // A turn runs at half a turn a second.
    static constexpr float kTurnSpeed = 3.1415927f;
    // How near the pointer must stay to the links and to the block.
    static constexpr float kDragReach = 60.0f;

    CBlock();
    ~CBlock() override;

    // The point the block stands on ("Start pathpoint", rewritten in play).
    std::shared_ptr<CPathpoint> GetCurrentPathpoint() const;
    bool IsOnPathpoint(const std::shared_ptr<CPathpoint>& point) const;
    // Not dragged, on the very correct point, showing the correct turn.
    bool IsInCorrectPlace() const;
    // Puts the block on its correct point and turn, when it has one.
    void ShowSolution();
    // The current point or, strictly nearer, an open next point; ties keep the earlier.
    std::shared_ptr<CPathpoint> FindNearestPathpoint(const vec2& point) const;
    // The nearest point on the current point or its links to open next points.
    vec2 ClosestPointOnPaths(const vec2& point) const;
    // Starts a turn by the angle (radians) about the centre (parent space),
    // ending on the next point.
    void RotateAround(float angle, const vec2& centre, const std::shared_ptr<CPathpoint>& next, bool counterclockwise);

    void SetMinigame(const std::shared_ptr<CBlocksMinigame>& minigame) { m_Minigame = minigame; }
    // A turn read from a saved game goes on the way its rotator turns.
    void SetTurnDirection(bool counterclockwise) { m_Counterclockwise = counterclockwise; }
    bool IsDragging() const { return m_Dragging; }
    float GetAngleToRotate() const { return m_AngleToRotate; }
    int32_t GetCorrectRotation() const { return m_CorrectRotation; }

    void Update(float seconds) override;
    void OnLoad() override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;

private:
    void SetCurrentPathpoint(const std::shared_ptr<CPathpoint>& point);

    reference_ptr<CPathpoint> m_StartPathpoint;
    reference_ptr<CPathpoint> m_CorrectPathpoint;
    int32_t m_CorrectRotation = 0;
    reference_ptr<CPathpoint> m_NextPathpoint;
    float m_AngleToRotate = 0.0f;

    std::weak_ptr<CBlocksMinigame> m_Minigame;
    bool m_Counterclockwise = false;
    bool m_Dragging = false;
};

class CBlocksRotator : public CPanel
{
    KELVO_DECLARE_CLASS(CBlocksRotator, CPanel)

public:
    CBlocksRotator();
    ~CBlocksRotator() override;

    // Degrees to the next direction, from the angle given, that has a
    // connected point: 90 a step, a full turn when no other has one.
    int GetRotationToNextStop(int angle) const;
    // The connected point of that direction; empty when none is found.
    std::shared_ptr<CPathpoint> GetNextStopPathpoint(int angle) const;
    // Closes every connected point but the one the gate faces.
    void UpdatePathpointLocks();
    // Top, right, bottom, left.
    std::vector<std::shared_ptr<CPathpoint>> GetConnectedPathpoints() const;

    void SetMinigame(const std::shared_ptr<CBlocksMinigame>& minigame) { m_Minigame = minigame; }
    float GetAngleToRotate() const { return m_AngleToRotate; }
    int32_t GetRotatorAngle() const { return m_RotatorAngle; }
    bool IsCounterclockwise() const { return m_Counterclockwise; }

    void Update(float seconds) override;
    void OnLoad() override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    // The connected point of a direction in degrees (0, 90, 180, 270).
    std::shared_ptr<CPathpoint> PathpointAt(int degrees) const;
    // Steps of 90 degrees from the angle to the next stop; 4 when none.
    int StepsToNextStop(int angle, std::shared_ptr<CPathpoint>& stop) const;

    reference_ptr<CPathpoint> m_TopPathpoint;
    reference_ptr<CPathpoint> m_BottomPathpoint;
    reference_ptr<CPathpoint> m_LeftPathpoint;
    reference_ptr<CPathpoint> m_RightPathpoint;
    bool m_Counterclockwise = false;
    uint32_t m_StepsToChangeRotation = 0;
    int32_t m_RotatorAngle = 0;
    float m_AngleToRotate = 0.0f;

    uint32_t m_StepsLeft = 0;
    std::weak_ptr<CBlocksMinigame> m_Minigame;
};

class CBlocksMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CBlocksMinigame, CBaseMinigame)

public:
    CBlocksMinigame();
    ~CBlocksMinigame() override;

    // Finishes when the map plays, the minigame is active and every block is in place.
    void CheckSolved();
    std::shared_ptr<CBlock> FindBlockOnPathpoint(const std::shared_ptr<CPathpoint>& point) const;
    bool IsOverlappingOtherBlock(const std::shared_ptr<CBlock>& block) const;
    bool IsAnyRotatorTurning() const;

    const std::vector<std::weak_ptr<CPathpoint>>& GetPathpoints() const { return m_Pathpoints; }
    const std::vector<std::weak_ptr<CBlock>>& GetBlocks() const { return m_Blocks; }
    const std::vector<std::weak_ptr<CBlocksRotator>>& GetRotators() const { return m_Rotators; }

    void InitMinigame() override;
    void PerformSkip() override;
    void FinishMinigame() override;
    void Destroy() override;

private:
    std::vector<std::weak_ptr<CPathpoint>> m_Pathpoints;
    std::vector<std::weak_ptr<CBlock>> m_Blocks;
    std::vector<std::weak_ptr<CBlocksRotator>> m_Rotators;
};

} // namespace Kelvo
