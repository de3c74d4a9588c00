// The strip along the inventory bar that opens it: its events "OnMouseEnter"
// and "OnMouseLeave" follow the pointer over the bar's area (a pointer below
// the area, within its span, still counts), and on touch devices a tap on it
// opens the bar for a while and a vertical flick opens or closes it.
#pragma once

#include "game/items/NoInputButton.h"

namespace Kelvo {

class CInventorySlideArea : public CNoInputButton
{
    KELVO_DECLARE_CLASS(CInventorySlideArea, CNoInputButton)

public:
    CInventorySlideArea();
    ~CInventorySlideArea() override;

    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void Update(float seconds) override;
    void Destroy() override;
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;

protected:
    bool IsHovered(const vec2& pointer, bool inWindow) override;
    void OnPointerEnter(const vec2& pointer) override;
    void OnPointerLeave(const vec2& pointer) override;

private:
    // Listens for taps and flicks exactly while the input reports touch,
    // which the phone simulation switches while the bar stands.
    void ListenWhileTouch();
    void StopListening();

    // Between the map's activation and its deactivation.
    bool m_Active = false;
    bool m_Listening = false;
};

} // namespace Kelvo
