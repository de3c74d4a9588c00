// A planar-graph untangling puzzle: knots the player drags, threads
// stretched between two knots each. A thread that crosses another shows its
// collision texture; letting go of a knot with no crossing left solves it.
// A skip slides every knot to its stored solution in one second.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

struct SDragGestureEventInfo;
struct SEventCallInfo;

class CUntangledKnot : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CUntangledKnot, CMinigameObject)

public:
    vec2 GetSolution() const { return m_Solution; }
    // Moves the knot, its solution and its skip start together.
    void ShiftWithSolution(const vec2& offset);
    vec2 GetSkipStart() const { return m_SkipStart; }
    void SetSkipStart(const vec2& position) { m_SkipStart = position; }

    // Ticking "Set solution" stores the position as "Solution" and unticks it.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    vec2 m_Solution;
    bool m_SetSolution = false;

    vec2 m_SkipStart;
};

class CUntangledThread : public CPanel
{
    KELVO_DECLARE_CLASS(CUntangledThread, CPanel)

public:
    // Stretches the thread from knot A to knot B: position at A, height the
    // distance, its vertical axis turned onto B.
    void UpdateGeometry();
    // Threads sharing a knot never cross; touching ends and threads on one
    // line do.
    bool Crosses(const CUntangledThread& other) const;
    void SetCrossing(bool crossing);
    bool IsCrossing() const { return m_Crossing; }

    void Update(float seconds) override;

private:
    reference_ptr<CHierarchyObject2D> m_KnotA;
    reference_ptr<CHierarchyObject2D> m_KnotB;
    std::string m_CollisionTexture = "_blacktex.png";
    std::string m_NoCollisionTexture = "_whitetex.png";

    bool m_Crossing = true;
    bool m_TextureDirty = true;
};

class CUntangleMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CUntangleMinigame, CBaseMinigame)

public:
    void KnotDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void KnotDragUpdate(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void KnotDragEnd(const SEventCallInfo& call, SDragGestureEventInfo* info);

    void UpdateCollisions();
    bool AreThreadsFree() const;
    void DisableKnots();
    bool IsSkipping() const { return m_Skipping; }

    const std::vector<std::shared_ptr<CUntangledKnot>>& GetKnots() const { return m_Knots; }
    const std::vector<std::shared_ptr<CUntangledThread>>& GetThreads() const { return m_Threads; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void InitMinigame() override;
    void OnLoad() override;
    // Knots keep their place over the board's rectangle when its pivot moves.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnMinigameStart() override;
    void PerformSkip() override;

private:
    void CollectPieces();
    // Every knot on its solution, the skip over, the minigame finished.
    void EndSkip();

    std::vector<std::shared_ptr<CUntangledThread>> m_Threads;
    std::vector<std::shared_ptr<CUntangledKnot>> m_Knots;
    bool m_Skipping = false;
    float m_SkipTime = 0.0f;
    // The pivot the knots' positions are measured from, as they were placed.
    vec2 m_KnotsPivot;
};

} // namespace Kelvo
