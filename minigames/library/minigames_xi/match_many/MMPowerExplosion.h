// The power-up meter beside the match-many board: it counts destroyed copies
// of one template; when full the player carries it onto the board, and a drop
// near a piece explodes the area around that piece and shakes the board.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/particles/ParticleEffect2D.h"
#include "scenario/Scenario.h"
#include "widgets/ProgressBar.h"

#include <memory>

namespace Kelvo {

class CMatchManyMinigame;
class CMMObject;

class CMMPowerExplosion : public CProgressBar
{
    KELVO_DECLARE_CLASS(CMMPowerExplosion, CProgressBar)

public:
    // A drop this far or farther from the nearest piece misses.
    static constexpr float kDropReach = 50.0f;
    // Only these classes take input while the meter is carried.
    static constexpr int32_t kCarryFilterKey = 5;
    static constexpr int32_t kCarryCursorPriority = 8;

    CMMPowerExplosion();
    ~CMMPowerExplosion() override;

    std::shared_ptr<CMatchManyMinigame> FindMinigame();
    bool MatchesTemplate(const std::shared_ptr<CMMObject>& piece) const;
    void CountPiece(const std::shared_ptr<CMMObject>& piece);
    void ResetPower();
    bool IsFull() const { return m_Count == m_ActivationCount; }
    int32_t GetCount() const { return m_Count; }
    bool IsDragging() const { return m_Dragging; }
    bool IsExplosionWaiting() const { return m_ExplosionTimer >= 0.0f; }
    void BeginDrag();
    void CancelDrag();
    void OnOpenDialog();
    // False when the drop missed: the meter is still carried.
    bool Drop(const vec2& point);
    void Explode();

    // The graphic scene a carried meter is handed to, above the board.
    static constexpr int32_t kCarriedGfxScene = 60000;

    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PrepareRender() override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void OnLoad() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleGrabUpdate(SGrabGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void HandleKeyDown(int32_t) override {}

private:
    void ShowRatio();
    void LockBoardInput();
    void ClearInputFilter();
    void RemoveCursorRequest();
    // The use scenario's targets and vec2 keys take the nearest piece's y (or x).
    void AlignUseScenario(bool alongY);
    void ConnectDialog(bool connect);

    int32_t m_ActivationCount = 50;
    int32_t m_Count = 0;
    reference_ptr<CMMObject> m_ObjectTemplate;
    float m_ShakePower = 15000.0f;
    int32_t m_ShakeCount = 1;
    float m_ShakeInterval = 0.1f;
    int32_t m_ExplosionType = 0;
    int32_t m_ExplosionSize = 3;
    int32_t m_ExplosionMaxOffset = 3;
    reference_ptr<CParticleEffect2D> m_ExplosionEffect;
    bool m_CenterEffect = true;
    reference_ptr<CScenario> m_OnFullScenario;
    reference_ptr<CScenario> m_OnUseScenario;
    reference_ptr<CScenario> m_ProgressScenario;
    bool m_AlignToPointerY = false;
    bool m_AlignToPointerX = false;
    float m_DelayToExplosion = 0.0f;

    bool m_Dragging = false;
    vec2 m_HomePosition;
    std::weak_ptr<CMatchManyMinigame> m_Minigame;
    vec2 m_DropPoint;
    float m_ExplosionTimer = -1.0f;
    bool m_DialogHooked = false;
    bool m_HookDialogOnUpdate = true;
};

} // namespace Kelvo
