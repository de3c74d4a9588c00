// The new-object window: an item picked for presentation is shown here first,
// in a slot dressed with its picture and name, and flies into the inventory
// when the player drops it there. "Uncollected" is saved with the game so
// that items waiting in the window when it was saved are not lost.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/Item.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/Scenario.h"
#include "widgets/BaseLabel.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {


class CNewObjectPanel : public CPanel
{
    KELVO_DECLARE_CLASS(CNewObjectPanel, CPanel)

public:
    static constexpr int32_t kHandCursorPriority = 15;
    // The active widgets filter's entry of the shown window.
    static constexpr int32_t kWindowInputFilter = 4;

    CNewObjectPanel();
    ~CNewObjectPanel() override;

    // False for an item that is not collectable, already waiting, or when
    // the window takes one item only and holds one.
    virtual bool ShowItem(const std::shared_ptr<CItem>& item, const SPickUpRequest& request);
    // Every waiting item the inventory takes flies from the window into its slot.
    virtual void DropToInventory();
    virtual void OnEnterItemArea();
    virtual void OnLeaveItemArea();

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;
    void OnHierarchyActivated() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;

    bool IsShown() const { return m_Shown; }
    // None while the map is being left after its deactivation (a finish pass
    // whose reason has bit 0x4 and not bit 0x1): the items keep waiting.
    bool HasPendingItems() const;
    size_t GetPendingCount() const { return m_Pending.size(); }
    // Any panel: the window only gives it the item's picture.
    std::shared_ptr<CPanel> GetItemSlot() const;
    // False, and the name untouched, without the label.
    bool GetItemNameLabelFont(std::string& font) const;
    const std::vector<reference_ptr<CItem>>& GetUncollected() const { return m_Uncollected; }

private:
    struct SPending
    {
        std::weak_ptr<CItem> item;
        SPickUpRequest request;
    };

    bool IsToolsMap() const;

    reference_ptr<CHierarchyObject2D> m_ItemSlot;
    bool m_AllowMultiple = true;
    reference_ptr<CBaseLabel> m_NameLabel;
    reference_ptr<CScenario> m_FadeIn;
    reference_ptr<CScenario> m_FadeOut;
    std::vector<reference_ptr<CItem>> m_Uncollected;

    std::vector<SPending> m_Pending;
    bool m_Shown = false;
    bool m_Restore = false;
};

} // namespace Kelvo
