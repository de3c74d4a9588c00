// A value-picking bar: a track with an arrow at each end, a draggable slider,
// an optional fill bar and background and foreground pictures. "Value" moves
// between "Min Value" and "Max Value" by arrow clicks, track clicks and slider
// drags, and every change raises "On change value".
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage2D;

class CScrollBar : public CWidget
{
    KELVO_DECLARE_CLASS(CScrollBar, CWidget)

public:
    // The drawables by role, in their creation order.
    enum EPart : int
    {
        PART_BACKGROUND,
        PART_BAR,
        PART_FIRST_ARROW,
        PART_SECOND_ARROW,
        PART_FIRST_ARROW_OVER,
        PART_SECOND_ARROW_OVER,
        PART_SLIDER,
        PART_FOREGROUND,
        PART_COUNT,
    };

    CScrollBar();
    ~CScrollBar() override;

    void Update(float seconds) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void RenumberGfxObjects(bool changed) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseMoveOver(const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

    // Moves the value so that the slider's centre goes under the global point.
    virtual void SetValueFromPoint(float x, float y);

    void SetValue(float value);
    void SetStep(float step);
    void SetRange(float minValue, float maxValue);
    float GetValue() const { return m_Value; }
    float GetMinValue() const { return m_MinValue; }
    float GetMaxValue() const { return m_MaxValue; }
    // Where the value lies between the ends, 0 to 1; 0 for an empty range.
    float GetFraction() const;
    // Sets the value that lies at the fraction between the ends.
    void SetFraction(float fraction);

    void UpdateLayout();
    void ApplyTextures();
    void UpdateArrowHover();
    void UpdateDecorVisibility();

    const std::shared_ptr<IGfxImage2D>& GetPart(EPart part) const { return m_Parts[part]; }
    bool IsDragging() const { return m_Dragging; }
    // The slider's leading edge along the axis, in local pixels.
    float GetSliderPosition() const;

private:
    float GetLength() const { return m_Horizontal ? GetWidth() : GetHeight(); }
    float GetTravel() const;
    float GetAxisMargin() const;
    float AxisOf(const vec2& local) const { return m_Horizontal ? local.x : local.y; }
    const std::string& SourceOf(EPart part) const;
    // Which arrow, if any, lies under the global point.
    void HoverAt(const vec2& position);
    // Writes a float field and tells the object when it changed.
    void WriteFloat(float& member, const std::shared_ptr<CClassField>& field, float value);
    void PlayDragEndSound();

    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    float m_Step = 0.1f;
    float m_Value = 0.0f;
    float m_TopArrowHeight = 17.0f;
    float m_BottomArrowHeight = 17.0f;
    float m_SliderHeight = 17.0f;
    bool m_FlipBottomArrow = true;
    bool m_Horizontal = false;
    bool m_SliderOverForeground = false;
    bool m_WrapBarUV = false;
    std::string m_TopArrowSource = "scroll_arrow.png";
    std::string m_TopArrowOverSource;
    std::string m_BottomArrowSource = "scroll_arrow.png";
    std::string m_BottomArrowOverSource;
    std::string m_SliderSource = "scroll_slider.png";
    std::string m_BackgroundSource = "scroll_background.png";
    std::string m_ForegroundSource;
    std::string m_DragEndSound;
    int32_t m_ArrowOverBlendMode = 1;
    std::string m_BarSource;

    std::array<std::shared_ptr<IGfxImage2D>, PART_COUNT> m_Parts;
    bool m_LayoutNeeded = true;
    bool m_FirstArrowHovered = false;
    bool m_SecondArrowHovered = false;
    bool m_Dragging = false;
};

} // namespace Kelvo
