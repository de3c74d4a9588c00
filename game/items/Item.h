// A thing the player can own: a key, a torn photograph in five pieces, a
// stack of coins. The item lives in the map of the location where it is
// found and keeps its state for the whole game (in the world, in the
// inventory, in the player's hand, gone). It counts its arrived parts or
// instances, chooses its icons, says whether it is complete and ready to be
// taken, and starts its way into the inventory when picked up. On the screen
// it is shown by whatever holds it: an item object, an item box or a slot.
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/ItemTargets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CItemObject;
class CSlotBase;

// "Object state".
enum EItemState : int32_t
{
    ITEM_STATE_GONE = -1,
    ITEM_STATE_IN_WORLD = 0,
    ITEM_STATE_IN_INVENTORY = 1,
    ITEM_STATE_IN_HAND = 2,
};

// "Type".
enum EItemType : int32_t
{
    ITEM_TYPE_SINGLE = 0,
    // Complete once "Parts Needed" parts have arrived.
    ITEM_TYPE_PARTS = 1,
    // A stack of instances.
    ITEM_TYPE_INSTANCES = 2,
};

class CItem : public CGameObject, public IPickableItem, public IFieldFontQuery
{
    KELVO_DECLARE_CLASS(CItem, CGameObject)

public:
    // The icon of an item that names none.
    static constexpr const char* kNoTexture = "__NO_TEX__";
    // The class of the slots that hold items.
    static constexpr const char* kInventorySlotClass = "CInventorySlot";

    CItem();
    ~CItem() override;

    // The inventory's collect-everything cheat: picks the item up at once,
    // one part short of complete for a multi-part item; only in cheat mode.
    virtual void Collect();
    // "Item Counter" - 1; raises "OnItemCounterChange" above 0 and
    // "OnItemCounterFinished" at 0.
    virtual void DecrementItemCounter();
    // The inventory counts each part or instance it sends on a flight; the
    // part counts as collected when that flight arrives.
    virtual void AddPendingFlight();
    // Starts the item's way into the inventory; nothing without an
    // inventory that takes items or for a gone item. Posts the pick-up
    // message (5, 7) whenever it went on.
    void PickUp(const SPickUpRequest& request) override;
    // The inventory's return flight has arrived: the holder gets the item back.
    virtual void OnReturnedToMap();
    virtual void OnFlightStart();
    // Counts the arrived part or instance, docks it in its slot and tells the holder.
    virtual void OnFlightEnd();
    // Empty clears "Owner Slot".
    virtual void SetOwnerSlotObject(const std::shared_ptr<CHierarchyObject2D>& owner);
    // The item object of the location; it becomes the owner when there is none.
    virtual void SetItemObject(const std::shared_ptr<CHierarchyObject2D>& object);
    virtual void SetObjectState(int32_t state) { m_ObjectState = state; }
    virtual void SetItemCounter(int32_t counter) { m_ItemCounter = counter; }
    virtual bool IsInFlight() { return m_StartedFlights > 0; }
    bool IsCollectable() override { return m_Collectable; }
    void SetCollectable(bool collectable) { m_Collectable = collectable; }
    bool IsComplete() override;
    // The owner when it is an inventory slot; empty otherwise.
    virtual std::shared_ptr<CSlotBase> GetInventorySlot();
    virtual std::shared_ptr<CHierarchyObject2D> GetOwnerSlot();
    // "Owner Slot", else "Item Object"; empty when neither resolves.
    virtual std::shared_ptr<CHierarchyObject2D> GetOwnerObject();
    virtual bool IsInInventory() { return GetInventorySlot() != nullptr; }
    virtual vec2 GetHotspotOffset() { return m_HotspotOffset; }
    // The icon of the slot, of item boxes and item objects, and of flights
    // and the held item.
    virtual const std::string& GetInventoryIconImage();
    virtual const std::string& GetItemBoxIconImage();
    virtual const std::string& GetCurrentIconImage();
    // "Icon Image" as stored; set without a change notification.
    const std::string& GetIconImage() const { return m_IconImage; }
    void SetIconImage(const std::string& name) { m_IconImage = name; }
    // "Item name (multiple instances)" while more than one instance is
    // collected and it is set, else "Item name".
    virtual const std::string& GetDisplayName();
    std::string GetItemName() override { return m_ItemName; }
    // "2/5" for a multi-part item, the collected count for the others.
    virtual std::string GetCounterText();
    virtual int32_t GetType() { return m_Type; }
    int32_t GetObjectState() override { return m_ObjectState; }
    // In the hand with no slot to hold it: a save keeps it only in its own state.
    bool IsHeldWithoutSlot() { return !IsCollectable() && m_ObjectState == ITEM_STATE_IN_HAND; }
    virtual int32_t GetPartsNeeded() { return m_PartsNeeded; }
    virtual int32_t GetInstancesCollected() { return m_InstancesCollected; }
    // Whether the inventory shows the item as present and takeable now.
    virtual bool IsReadyInInventory();
    virtual bool ShowsCounter();
    virtual bool GetSkipFlyAnimation() { return m_SkipFlyAnimation; }
    // Once per item: the slot plays its docking particle.
    virtual void SpawnDockParticle();
    virtual void OnPickedFromLocation(bool playSound);
    // Uses one up; answers the collected count left.
    virtual int32_t ConsumeOne();

    // The HUD's cursor-context label shows the item's names.
    void CollectFontTexts(FontTextList& texts) override;
    bool CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override
    {
        return CollectFieldFontNames(fieldName, edition, keys);
    }
    void PreloadResources(bool fromFile) override;
    // Finds the item object that gives the item when no holder is known.
    void OnLoad() override;
    // A non-collectable item read back in the hand returns to the inventory.
    void OnHierarchyActivated() override;
    void ConfigureEditorFields() override;
    // On screen the holder stands in for the item.
    bool HasSubstitute() override { return true; }
    std::shared_ptr<CWidget> GetSubstitute() override;
    // In the inventory, the hand or an active item box: active; gone: not.
    bool IsActive() override;
    bool CanGlimmer() override { return false; }

    int32_t GetItemCounter() const { return m_ItemCounter; }
    int32_t GetInstancesLeft() const { return m_InstancesLeft; }
    int32_t GetGroupIconCount() const { return m_GroupIconCount; }
    int32_t GetPendingFlights() const { return m_PendingFlights; }
    int32_t GetStartedFlights() const { return m_StartedFlights; }
    bool IsDockParticleSpawned() const { return m_DockParticleSpawned; }
    std::shared_ptr<CItemObject> GetItemObject() const;

private:
    // "Item Object" is reached through this: the item object's class needs
    // this one whole, so the reference lives apart.
    static reference_ptr<CItemObject>* ItemObjectField(CRttiClass* object);
    // The completed icon of a complete multi-part item, else the group icon
    // when it is complete or from "Group Icon Count" parts on (instances too
    // for the slot); null when neither applies.
    const std::string* ProgressIcon(bool instancesToo);
    // Calls the holder's reflected function of that name, when it has one.
    void TellHolder(const std::shared_ptr<CHierarchyObject>& holder, const char* function);

    // Reflected.
    bool m_Collectable = true;
    std::string m_ItemName = "NO NAME";
    std::string m_ItemNameMultiple;
    std::string m_IconImage;
    std::string m_GroupIconImage;
    std::string m_CompletedIconImage;
    std::string m_ItemBoxIconImage;
    vec2 m_HotspotOffset{0.0f, 0.0f};
    int32_t m_PartsNeeded = 0;
    int32_t m_GroupIconCount = 1;
    int32_t m_InstancesLeft = 1;
    bool m_SkipFlyAnimation = false;
    int32_t m_Type = ITEM_TYPE_SINGLE;
    int32_t m_ObjectState = ITEM_STATE_IN_WORLD;
    bool m_DockParticleSpawned = false;
    int32_t m_InstancesCollected = 0;
    int32_t m_ItemCounter = 0;
    reference_ptr<CHierarchyObject2D> m_OwnerSlot;
    std::unique_ptr<reference_ptr<CItemObject>> m_ItemObject;

    int32_t m_StartedFlights = 0;
    int32_t m_PendingFlights = 0;
};

} // namespace Kelvo
