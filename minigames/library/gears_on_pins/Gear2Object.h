// A loose gear of the gears-on-pins puzzle. It lies on a pin or in a
// put-down area; the player grabs or drags it to another place unless it is
// locked. A locked gear with a turning speed is a motor. Each frame the
// minigame drives the gears meshing with its motors through the methods
// below; the input handling lives in Gear2ObjectInput.cpp.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CGear2Pin;
class CGear2PutDownArea;
class CGears2Minigame;

class CGear2Object : public CPanel
{
    KELVO_DECLARE_CLASS(CGear2Object, CPanel)

public:
    static constexpr int32_t kHeldLayer = 13;
    static constexpr int32_t kDefaultLayer = 7;
    static constexpr const char* kSelectionFxName = "SelectedGearFx";

    CGear2Object();
    ~CGear2Object() override;

    // ---- place and meshing ----
    // An empty pin clears "attached Pin"; a pin moves the gear onto it and,
    // with raise, runs the pin's "OnGearAttached".
    void AttachToPin(const std::shared_ptr<CGear2Pin>& pin, bool raise);
    std::shared_ptr<CGear2Pin> GetAttachedPin() const { return m_AttachedPin.Get(); }
    std::shared_ptr<CGear2Pin> GetSkipAttachPin() const { return m_SkipAttachPin.Get(); }
    // Leaves its pin without an event; with an area, goes to the point.
    void PlaceInArea(const std::shared_ptr<CGear2PutDownArea>& area, const vec2& point);
    void ClearNeighbours() { m_Neighbours.clear(); }
    void AddNeighbour(const std::shared_ptr<CGear2Object>& gear) { m_Neighbours.push_back(gear); }
    std::vector<std::shared_ptr<CGear2Object>> GetNeighbours() const;

    // ---- the drive ----
    // Gives the gear and every gear reachable from it the group id.
    void MarkComponent(int32_t id);
    // A motor's turn this frame spread to its group; false on a jam.
    bool Drive(float seconds);
    // The turn a neighbour of the given radius hands on; false on a jam.
    bool Propagate(float step, float radius);
    // Forgets the frame's drive.
    void ResetFrame();
    float GetFrameStep() const { return m_FrameStep; }
    int32_t GetComponentId() const { return m_ComponentId; }
    bool IsMotor() const { return m_Locked && m_RotationSpeed != 0.0f; }

    bool IsLocked() const { return m_Locked; }
    // A pointer resting on the gear has its gestures asked anew: a gear
    // locked under it takes no grab, one unlocked under it takes one.
    void SetLocked(bool locked);
    float GetRotationSpeed() const { return m_RotationSpeed; }
    float GetRadius() const { return m_Radius; }
    // "Radius" as the gear is drawn in the map's global space: at the scale
    // its parents and its own transform draw it.
    float GetDrawnRadius();
    int32_t GetBitMask() const { return m_BitMask; }
    bool IsHeld() const { return m_Held; }
    bool IsHandedOver() const { return m_HandedOver; }
    void SetHandedOver() { m_HandedOver = true; }
    const vec2& GetReturnPosition() const { return m_ReturnPosition; }
    void SetReturnPosition(const vec2& position) { m_ReturnPosition = position; }
    void SetAttachedPinOnly(const std::shared_ptr<CGear2Pin>& pin);
    void SetOwner(const std::shared_ptr<CGears2Minigame>& owner) { m_Owner = owner; }
    std::shared_ptr<CGears2Minigame> GetOwner() const { return m_Owner.lock(); }

    void StopSelectionFx();
    void RestartSelectionFx();
    // A gear in the hand goes back where it was taken from, as after a drop
    // that finds no place; the rest of its gesture carries nothing.
    void LetGo();

    // ---- the scene object ----
    void Update(float seconds) override;
    void PrepareRender() override;
    void PreloadResources(bool listOnly) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // ---- input (Gear2ObjectInput.cpp) ----
    bool HitTest(float x, float y) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseButtonDown(int32_t keyCode) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleGrabUpdate(SGrabGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;

private:
    // Back to the return position after a failed drop, still on its pin.
    void ReturnAfterFailedDrop();
    void RaiseOnAttachedPin(const char* event);
    bool PlayableInActiveMinigame();

    bool m_Held = false;
    bool m_Locked = false;
    bool m_HandedOver = false;
    int32_t m_BitMask = 1;
    float m_RotationSpeed = 0.0f;
    float m_Radius = 50.0f;
    vec2 m_ReturnPosition;
    reference_ptr<CGear2Pin> m_AttachedPin;
    reference_ptr<CGear2Pin> m_SkipAttachPin;
    float m_FrameStep = 0.0f;
    int32_t m_ComponentId = 0;
    bool m_Cancelled = false;
    // The drive reaches a gear once a frame, even with a step of 0.
    bool m_Reached = false;
    std::vector<std::weak_ptr<CGear2Object>> m_Neighbours;
    std::weak_ptr<CGears2Minigame> m_Owner;
};

} // namespace Kelvo
