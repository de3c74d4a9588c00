// The handle by which the player drags the inventory bar open or closed, or
// taps it open and closed. It hands its drags to the bar and never moves
// itself.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/InventoryBase.h"
#include "widgets/Widget.h"

namespace Kelvo {

class CInventoryGrabWidget : public CWidget
{
    KELVO_DECLARE_CLASS(CInventoryGrabWidget, CWidget)

public:
    CInventoryGrabWidget();
    ~CInventoryGrabWidget() override;

    void GetExpectedGestures(GestureKindSet& kinds) override;
    // Raises no click events.
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    // A cancelled drag ends like a released one.
    void HandleDragCancel(SDragGestureEventInfo& info) override;

private:
    reference_ptr<CInventoryBase> m_Inventory;
};

} // namespace Kelvo
