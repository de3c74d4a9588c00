// A widget the player drags, which lights up while it is hovered, pressed or
// dragged and goes dark again afterwards, running the action lists
// "OnLightUp" and "OnTurnOff". Tool boxes use it as their handle.
#pragma once

#include "widgets/Widget.h"

#include <memory>

namespace Kelvo {

class CDragWidget : public CWidget
{
    KELVO_DECLARE_CLASS(CDragWidget, CWidget)

public:
    CDragWidget();
    ~CDragWidget() override;

    // The lit state changes here, at most once an update, after the input that caused it.
    void Update(float seconds) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

    void LightUp();
    void TurnOff();

    bool IsLit() const { return m_Lit; }
    bool IsDragged() const { return m_Dragged; }
    bool IsPressed() const { return m_Pressed; }
    bool IsHovered() const { return m_Hovered; }

private:
    bool m_Lit = false;
    bool m_Dragged = false;
    bool m_Pressed = false;
    bool m_Hovered = false;
};

} // namespace Kelvo
