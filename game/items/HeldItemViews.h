// Two screen helpers the inventory uses while the player holds an item, made
// by the HUD's subsystems: the grabbed-item icon that shows the item under a
// touch, and the project's indicator of a tap that hit nothing. Each sets
// itself here while it exists; without one the inventory shows nothing there.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject2D;
class CSlotBase;

class IGrabbedItemIcon
{
public:
    virtual ~IGrabbedItemIcon() = default;
    // Shows the texture at the scale; the slot is where the item came from (may be empty).
    virtual void ShowItem(const std::string& texture, const vec2& scale, const std::shared_ptr<CSlotBase>& slot) = 0;
    virtual void HideItem() = 0;
    virtual bool IsShown() = 0;
    // The icon's object: its global position, its parents' scales, and the
    // parent of the inventory's drag panel.
    virtual std::shared_ptr<CHierarchyObject2D> GetIconObject() = 0;
};

void SetGrabbedItemIcon(const std::weak_ptr<IGrabbedItemIcon>& icon);
std::shared_ptr<IGrabbedItemIcon> GetGrabbedItemIcon();

class IMissTapIndicator
{
public:
    virtual ~IMissTapIndicator() = default;
    // Whether the project's tracked object exists and asks for the indicator.
    virtual bool IsTapIndicatorWanted() = 0;
    // True when an indicator was made.
    virtual bool ShowTapIndicator(const std::string& name, const vec2& position) = 0;
};

void SetMissTapIndicator(const std::weak_ptr<IMissTapIndicator>& indicator);
std::shared_ptr<IMissTapIndicator> GetMissTapIndicator();

} // namespace Kelvo
