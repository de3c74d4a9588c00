// A place in a scene into which the player puts an item: a socket, a niche,
// a pedestal. Which items fit is data (a name pattern, a good-item pattern
// and a list); the box holds one item, shows its box icon on a child panel,
// gives it back into the hand on a click, drag or grab, swaps it for the
// held item, and raises its events at every change. Every loaded box is in
// one game-wide list, so an item is found in whichever box holds it.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/HeldItemGestures.h"
#include "game/items/Item.h"
#include "game/objects/GameObject.h"
#include "logic/actions/ItemTargets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPanel;

class CItemBox : public cHeldItemGestures<CGameObject>, public IItemBoxSlot
{
    KELVO_DECLARE_CLASS(CItemBox, CGameObject)

public:
    static constexpr int32_t kCursorPriority = 7;
    static constexpr const char* kDisplayPanelName = "__Box_Display_Panel";
    static constexpr const char* kFullCursor = "Hand";
    static constexpr const char* kEmptyCursor = "Close Up";

    CItemBox();
    ~CItemBox() override;

    // Puts the item into the box with its events; false when it does not
    // fit, is a stack of instances or is held by another box (then nothing
    // changes). An item already in the box stays its owner's: only the
    // reference is replaced.
    virtual bool PlaceItem(const std::shared_ptr<CItem>& item);
    // The reflected "InsertItem".
    virtual bool InsertItem(const std::shared_ptr<CItem>& item);
    virtual bool AcceptsItem(const std::shared_ptr<CItem>& item);
    // Runs "Item Returned" while an item is inserted.
    virtual void ItemReturnedToMap();
    virtual void ItemFlightEnd() { RefreshDisplayPanel(); }

    std::shared_ptr<CItem> GetInsertedCItem() const;
    // The item's object name agrees with "Good Item Pattern Name".
    bool IsGoodItem(const std::shared_ptr<CItem>& item) const;
    const std::string& GetGoodItemPattern() const { return m_GoodItemPattern; }
    // Clears "Inserted item" only: the item is neither moved nor returned.
    void ForgetInsertedItem() { m_InsertedItem.Reset(); }
    // The inserted item into the player's hand; false when there is none or
    // the hand refuses it.
    bool TakeItemBack();
    // The icon is shown exactly while the inserted item is ready.
    void RefreshDisplayPanel();
    void UpdateCursor();
    std::shared_ptr<CItemBox> FindOtherBoxHolding(const std::shared_ptr<CItem>& item) const;
    std::shared_ptr<CPanel> GetDisplayPanel() const;
    bool IsHovered() const { return m_Hovered; }

    // An active box of the list holds the item.
    static bool IsItemInActiveBox(const std::shared_ptr<CItem>& item);
    static void ClearBoxList();

    // IItemBoxSlot
    bool PlaceItem(const std::shared_ptr<CHierarchyObject>& item) override;
    std::shared_ptr<CHierarchyObject> GetInsertedItem() override;
    bool HoldsGoodItem() override { return IsGoodItem(GetInsertedCItem()); }

    void Update(float seconds) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    // "Insertable Item 1" to "8" of old maps are appended to "Insertable Items".
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;
    void OnLoad() override;
    void ApplyColorToGfxObjects() override;
    std::shared_ptr<CItem> GetGestureItem() override { return GetInsertedCItem(); }
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    // Takes the item back, or runs "OnCloseUp" when empty.
    void UseObject(bool flag) override;
    // Places the item, or swaps it for the inserted one when it came from a box.
    void UseOnObject(const std::shared_ptr<CHierarchyObject>& item) override;
    bool IsItemUseAvailable() override;
    void CollectItems(std::vector<std::shared_ptr<CHierarchyObject>>& items) override;
    const std::string& GetActionHintText() override { return m_InsertHint; }
    const std::string& GetSwitcherHintText() override { return m_SwitcherHint; }

private:
    // The reflected functions.
    bool InsertItemByName(const std::shared_ptr<CItem>& item) { return InsertItem(item); }
    void UseOnObjectWithItem(const std::shared_ptr<CItem>& item);
    void UseObjectByName(bool flag) { UseObject(flag); }
    void ItemReturnedToMapByName() { ItemReturnedToMap(); }
    void ItemFlightEndByName() { ItemFlightEnd(); }
    // The panel shows the item's box icon, centred on the box, in both colours.
    void ShowItemOnPanel(const std::shared_ptr<CItem>& item);
    void ColourPanel(const std::shared_ptr<CItem>& item);
    // The held item (from another box) goes in, the inserted one into the
    // hand with the held item's owner; false when the hand keeps its item.
    bool SwapWithHeld(const std::shared_ptr<CItem>& item, const std::shared_ptr<CItem>& inserted);

    std::string m_ItemPattern;
    std::string m_GoodItemPattern;
    std::string m_InsertHint;
    std::string m_SwitcherHint;
    bool m_AutoMoveOnTop = false;
    std::vector<reference_ptr<CItem>> m_InsertableItems;
    reference_ptr<CItem> m_InsertedItem;
    reference_ptr<CPanel> m_DisplayPanel;

    bool m_Hovered = false;
    // The item being placed: letting go of it from the hand calls back "InsertItem".
    std::weak_ptr<CItem> m_Placing;
};

} // namespace Kelvo
