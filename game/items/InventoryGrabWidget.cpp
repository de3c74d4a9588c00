#include "game/items/InventoryGrabWidget.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items/InventoryBase.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInventoryGrabWidget, 0)

namespace {

// A tap at or beyond half-open closes the bar.
constexpr float kTapClosesFrom = 0.5f;

} // namespace

bool CInventoryGrabWidget::DeclareClass(CClassDeclaration<CInventoryGrabWidget>& c)
{
    using C = CInventoryGrabWidget;
    c.Field<&C::m_Inventory>("Inventory");
    return true;
}

CInventoryGrabWidget::CInventoryGrabWidget() = default;

CInventoryGrabWidget::~CInventoryGrabWidget() = default;

void CInventoryGrabWidget::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_DRAG);
}

void CInventoryGrabWidget::OnClick(int32_t, const vec2&)
{
    std::shared_ptr<CInventoryBase> bar = m_Inventory.Get();
    if (!bar)
        return;
    if (bar->GetOpenProgress() < kTapClosesFrom)
        bar->TimedOpen();
    else
        bar->Close();
}

void CInventoryGrabWidget::HandleDragStart(SDragGestureEventInfo& info)
{
    if (std::shared_ptr<CInventoryBase> bar = m_Inventory.Get())
        bar->OnGrabStart(info, SelfAs<CWidget>());
}

void CInventoryGrabWidget::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (std::shared_ptr<CInventoryBase> bar = m_Inventory.Get())
        bar->OnGrabMove(info, SelfAs<CWidget>());
}

void CInventoryGrabWidget::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (std::shared_ptr<CInventoryBase> bar = m_Inventory.Get())
        bar->OnGrabEnd(info, SelfAs<CWidget>());
}

void CInventoryGrabWidget::HandleDragCancel(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
}

} // namespace Kelvo
