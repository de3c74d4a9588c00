// A switchable field: a place on the screen that shows one symbol of its list
// at a time, while the others wait at a store widget. A click, a flick or the
// map switches to another symbol: the old one flies to the store and the new
// one onto the field. The field is solved while it shows one of its valid
// symbols. A symbol taller than the field scrolls inside it by dragging.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CSwitchableField : public CGameObject
{
    KELVO_DECLARE_CLASS(CSwitchableField, CGameObject)

public:
    CSwitchableField();
    ~CSwitchableField() override;

    // Switches to the first valid position; nothing without one.
    virtual void Solve();
    // False while busy, switching, or collapsed and never switched.
    virtual bool IsSolved();
    virtual void SwitchToNext();
    virtual void SwitchToPrev();
    // Previous symbol to the store, current symbol onto the field: at once
    // (ending the switch without its events) or in flights. Nothing unless
    // both symbols and the store resolve.
    virtual void ArrangeObjects(bool instant);
    virtual void AnimateObjects() { ArrangeObjects(false); }
    // Accepts a switch to the position (wrapped into the list) unless one is
    // under way; a silent switch neither flies nor runs "OnSwitchSymbol".
    virtual void SetCurrentPosition(int32_t index, bool silent);
    virtual void SwitchTo(int32_t index) { SetCurrentPosition(index, false); }

    // The scroll of a symbol taller than the field: minus its top in the
    // field's corner space; 0 for a short symbol or none.
    float GetScrollOffset();
    // Moves the current symbol to the offset, clamped; false when clamped or
    // when nothing can scroll.
    bool SetScrollOffset(float offset);
    void StartFlick(float velocity);
    void StopFlick();
    // Points and velocities in the field's local space.
    void FinishDrag(const vec2& point, const vec2& velocity);

    int32_t GetCurrentPosition() const { return m_CurrentPosition; }
    int32_t GetPreviousPosition() const { return m_PreviousPosition; }
    bool IsStarted() const { return m_Started; }
    bool IsSwitching() const { return m_Switching; }
    bool IsHeldBusy() const { return m_Busy; }
    bool IsDragging() const { return m_Dragging; }
    bool IsFlicking() const { return m_Flicking; }
    float GetSwitchTimeLeft() const { return m_SwitchTimeLeft; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override { HandleGestureEnd(info); }
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    // The symbol at a position; empty out of range or unresolved.
    std::shared_ptr<CHierarchyObject2D> SymbolAt(int32_t position) const;
    bool InRange(int32_t position) const;
    // The current symbol's top-left and bottom-right corners in the field's
    // corner space; false without a symbol.
    bool SymbolExtent(vec2& top, vec2& bottom);
    void ResetFlick();
    void SetStarted();
    void SetCurrentPositionValue(int32_t position);

    int32_t m_CursorUp = 12;
    int32_t m_CursorDown = 16;
    std::vector<reference_ptr<CHierarchyObject2D>> m_Objects;
    int32_t m_InitialObject = 0;
    reference_ptr<CHierarchyObject2D> m_WidgetStore;
    bool m_StartCollapsed = false;
    float m_SwitchDuration = 1.0f;
    int32_t m_CurrentPosition = 0;
    bool m_Started = false;
    std::vector<int32_t> m_ValidObjects{0};

    // Run-time state; none of it is saved.
    int32_t m_PreviousPosition = 0;
    bool m_Busy = false;
    bool m_Switching = false;
    float m_SwitchTimeLeft = 0.0f;
    bool m_Dragging = false;
    vec2 m_DragStartPoint;
    float m_DragStartOffset = 0.0f;
    vec2 m_DragVelocity;
    bool m_Flicking = false;
    float m_FlickStartOffset = 0.0f;
    float m_FlickSpeed = 0.0f;
    float m_FlickTime = 0.0f;
    float m_FlickDirection = 1.0f;
};

} // namespace Kelvo
