// A track with a fixed number of stops and a knob, a separate panel, that the
// player drags along it. Let go, the knob glides at a constant speed to the
// nearest stop and the slider runs "OnSliderValueChanged" and plays its sound
// on arrival; a track click sends it to the stop of the clicked section.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <string>

namespace Kelvo {

// The knob: it only reports drags, the slider it is wired to moves it.
class CSliderElement : public CPanel
{
    KELVO_DECLARE_CLASS(CSliderElement, CPanel)

public:
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
};

class CSlider : public CPanel
{
    KELVO_DECLARE_CLASS(CSlider, CPanel)

public:
    enum ESliderType : int32_t
    {
        SLIDER_STRAIGHT = 0,
        SLIDER_HALF_SINE = 1,
        SLIDER_FULL_SINE = 2,
    };

    CSlider();
    ~CSlider() override;

    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

    // The knob's drags, connected to the element's events at load.
    virtual void DoDragStart(SDragGestureEventInfo* info);
    virtual void DoDragUpdate(SDragGestureEventInfo* info);
    virtual void DoDragEnd(SDragGestureEventInfo* info);
    virtual void DoDragCancel(SDragGestureEventInfo* info);

    // Where a state's stop lies along the track, 0 top to 1 bottom.
    float GetStateFraction(int32_t state) const;
    // The stop nearest a track fraction, the upper one of two as near.
    int32_t NearestState(float fraction) const;
    // The knob's place for a track fraction; the second component is the fraction itself.
    vec2 GetElementOffset(float fraction) const;

    int32_t GetCurrentState() const { return m_CurrentState; }
    float GetKnobPosition() const { return m_KnobPosition; }
    float GetRemaining() const { return m_Remaining; }
    bool IsDragging() const { return m_Dragging; }
    std::shared_ptr<CSliderElement> GetElement() const { return m_Element.Get(); }

private:
    bool IsAtRest() const;
    // The gesture's global point as a fraction of the slider's height.
    float FractionAt(const vec2& globalPoint);
    void PlaceElement(float fraction);
    void Settle(const SDragGestureEventInfo* info);

    int32_t m_CurrentState = 0;
    int32_t m_SliderType = SLIDER_STRAIGHT;
    int32_t m_StatesCount = 3;
    std::string m_SetSound;
    float m_Radius = 0.0f;
    float m_Speed = 1.2f;
    reference_ptr<CSliderElement> m_Element;

    float m_Remaining = 0.0f;
    float m_KnobPosition = 0.0f;
    int32_t m_AppliedState = 0;
    bool m_Dragging = false;
    bool m_Moving = false;
};

} // namespace Kelvo
