// The thing in a location that shows an item lying around and gives it to
// the player: the key on the table, the coin in the grass. A click hands the
// item to its pick-up (its flight into the inventory, or the player's hand
// for a non-collectable item); the object then stops taking input and fades
// out, and shows itself again when the item comes back to it. It also
// answers the hint system and sets the "Pick Up" cursor while hovered.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/HeldItemGestures.h"
#include "game/items/Item.h"
#include "game/objects/GameObject.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/ItemTargets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CItemObject : public cHeldItemGestures<CGameObject>, public IItemSource, public IFieldFontQuery
{
    KELVO_DECLARE_CLASS(CItemObject, CGameObject)

public:
    // The cursor request of a hovered item object.
    static constexpr int32_t kCursorPriority = 9;
    static constexpr const char* kCursorName = "Pick Up";

    CItemObject();
    ~CItemObject() override;

    virtual const std::string& GetFlightItemTexture() { return m_FlightItemTexture; }
    // "Item reference" resolved.
    virtual std::shared_ptr<CItem> GetReferencedItem();
    // The item's display name, or "No Item Related".
    virtual std::string GetItemName();
    // Nothing while the player holds an item or without an item.
    void OnPickup(bool instant) override;
    // The item came back: the object shows itself and takes input again.
    virtual void ItemFlightEnd();
    // Refers to the item and shows its item-box icon; always true.
    virtual bool InsertItem(const std::shared_ptr<CItem>& item);
    // Show or hide the global inventory's view of the held item, which stays held.
    virtual void ShowDraggedItem();
    virtual void HideDraggedItem();

    std::shared_ptr<CHierarchyObject> GetItem() override { return GetReferencedItem(); }

    // Hint texts are shown in the minor comment.
    void CollectFontTexts(FontTextList& texts) override;
    bool CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override
    {
        return CollectFieldFontNames(fieldName, edition, keys);
    }
    void Destroy() override;
    // Joins the item-object list and tells its item who gives it.
    void OnLoad() override;
    // Dragging and grabbing the item out of the object is the inventory's;
    // the object itself never moves with them.
    std::shared_ptr<CItem> GetGestureItem() override { return GetReferencedItem(); }
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    // Left clicks and touches pick the item up.
    void OnClick(int32_t kind, const vec2& position) override;
    // A non-collectable item is grabbed (and dragged on touch screens), not tapped.
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void ConfigureEditorFields() override;
    void UseObject(bool flag) override;
    void CollectItems(std::vector<std::shared_ptr<CHierarchyObject>>& items) override;
    const std::string& GetSwitcherHintText() override { return m_SwitcherHintText; }
    bool CanPickUp() override;
    const std::string& GetPickUpHintText() override { return m_PickUpHint; }

    float GetStartRotation() const { return m_StartRotation; }

private:
    // The reflected "UseOnObject", which takes an item.
    void UseOnObjectWithItem(const std::shared_ptr<CItem>& item) { UseOnObject(item); }

    reference_ptr<CItem> m_Item;
    std::string m_FlightItemTexture;
    float m_StartRotation = 0.0f;
    std::string m_PickUpHint;
    std::string m_SwitcherHintText;
    bool m_ResizeOnFlightEnd = false;
};

// The first live item object, in load order, that gives the item; empty when none.
std::shared_ptr<CItemObject> FindItemObjectForItem(const std::shared_ptr<CItem>& item);

} // namespace Kelvo
