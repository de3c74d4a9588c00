#include "game/items/HeldItemViews.h"

namespace Kelvo {

namespace {

std::weak_ptr<IGrabbedItemIcon>& GrabbedIconSlot()
{
    static std::weak_ptr<IGrabbedItemIcon> s_Icon;
    return s_Icon;
}

std::weak_ptr<IMissTapIndicator>& MissTapSlot()
{
    static std::weak_ptr<IMissTapIndicator> s_Indicator;
    return s_Indicator;
}

} // namespace

void SetGrabbedItemIcon(const std::weak_ptr<IGrabbedItemIcon>& icon)
{
    GrabbedIconSlot() = icon;
}

std::shared_ptr<IGrabbedItemIcon> GetGrabbedItemIcon()
{
    return GrabbedIconSlot().lock();
}

void SetMissTapIndicator(const std::weak_ptr<IMissTapIndicator>& indicator)
{
    MissTapSlot() = indicator;
}

std::shared_ptr<IMissTapIndicator> GetMissTapIndicator()
{
    return MissTapSlot().lock();
}

} // namespace Kelvo
