// The HUD's icon of the item the player drags on a touch device: the
// inventory shows it with the item's picture (its child panel "Icon") and
// hides it again; while shown it follows the slot the item came from. It
// registers itself as the program's current icon when attached to its map.
// Without touch input it does nothing and is never shown.
#pragma once

#include "game/items/HeldItemViews.h"
#include "widgets/Widget.h"

#include <memory>
#include <string>

namespace Kelvo {

class CPanel;

class CGrabbedItemIcon : public CWidget, public IGrabbedItemIcon
{
    KELVO_DECLARE_CLASS(CGrabbedItemIcon, CWidget)

public:
    CGrabbedItemIcon();
    ~CGrabbedItemIcon() override;

    void ShowItem(const std::string& texture, const vec2& scale, const std::shared_ptr<CSlotBase>& slot) override;
    void HideItem() override;
    // The icon's visibility in the tree; false without touch input.
    bool IsShown() override;
    std::shared_ptr<CHierarchyObject2D> GetIconObject() override;

    void Update(float seconds) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void OnLoad() override;

private:
    std::shared_ptr<CPanel> IconPanel() const;

    std::weak_ptr<CHierarchyObject2D> m_Followed;
};

} // namespace Kelvo
