// A gem of the memo gate: dealt onto a home slot, released to fall and
// bounce inside a boundary quad, dragged or grabbed and dropped onto a slot.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <array>
#include <memory>
#include <string>

namespace Kelvo {

class CMemoGateMinigame;
class CParticleEffect2D;
class CWidget;

class CMemoGem : public CPanel
{
    KELVO_DECLARE_CLASS(CMemoGem, CPanel)

public:
    // The bounds used without a boundary widget, or with one of no area.
    static constexpr std::array<vec2, 4> kDefaultBoundary = {vec2(128.0f, 128.0f), vec2(896.0f, 128.0f),
                                                            vec2(896.0f, 640.0f), vec2(128.0f, 640.0f)};
    static constexpr float kHitSoundGap = 0.3f;
    static constexpr int kMaxEdgeTests = 50;

    // One physics step: pointer speed while held, flight and bounces while free.
    virtual void UpdatePhysics(float seconds);
    virtual void SetUseSimplePhysics(bool on) { m_UseSimplePhysics = on; }
    // Clears the in-home-slot mark.
    virtual void SetHomeSlot(const std::shared_ptr<CWidget>& slot);
    virtual void SetBoundary(const std::shared_ptr<CWidget>& boundary);
    virtual void AddVelocity(const vec2& velocity) { m_Velocity = m_Velocity + velocity; }
    virtual void SetOwnerMinigame(const std::shared_ptr<CMemoGateMinigame>& minigame) { m_Owner = minigame; }
    virtual std::shared_ptr<CWidget> GetHomeSlot() const { return m_HomeSlot.Get(); }
    // Dealt anew onto the slot: free, at rest, without physics, no input.
    virtual void ResetToSlot(const std::shared_ptr<CWidget>& slot);
    virtual void StartGrabEffect();
    virtual void StopGrabEffect();

    // The global corners, top-left, top-right, bottom-right, bottom-left.
    std::array<vec2, 4> GetBoundaryQuad();
    // The point moved into the boundary quad.
    vec2 ClampToBoundary(const vec2& point);

    bool IsHeld() const { return m_Held; }
    bool IsFree() const { return m_Free; }
    bool IsInHomeSlot() const { return m_InHomeSlot; }
    bool UsesSimplePhysics() const { return m_UseSimplePhysics; }
    vec2 GetVelocity() const { return m_Velocity; }
    float GetTimeSinceHitSound() const { return m_TimeSinceHitSound; }

    void Update(float seconds) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleGrabUpdate(SGrabGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    // The common start of a drag and a grab.
    void PickUp();
    // The common end of a drag and a grab: seats the gem on a slot target.
    void LetGo(const std::shared_ptr<CHierarchyObject>& dropTarget);

    bool m_UseSimplePhysics = false;
    bool m_AddMouseSpeed = true;
    vec2 m_Gravity{0.0f, 2000.0f};
    float m_SpeedHitMultiplier = 0.75f;
    reference_ptr<CWidget> m_Boundary;
    std::string m_HitSound;
    std::string m_PickSound;
    std::string m_InsertSound;
    reference_ptr<CParticleEffect2D> m_GrabEffect;

    bool m_Held = false;
    // Kept with a save: where the player left the gem and how it flies.
    bool m_Free = true;
    bool m_InHomeSlot = false;
    bool m_FirstHitPending = true;
    vec2 m_Velocity;
    float m_TimeSinceHitSound = 0.0f;
    reference_ptr<CWidget> m_HomeSlot;
    vec2 m_PointerSpeed;
    vec2 m_LastHeldPosition;
    std::weak_ptr<CMemoGateMinigame> m_Owner;
};

} // namespace Kelvo
