// The game's inventory: the bar of slots plus everything the player does with
// items. It takes collected items into slots, keeps the one item in the
// player's hand, shows it while held (a panel following a drag, the cursor or
// the grabbed-item icon), limits input to item targets meanwhile, lets it go
// back to its slot or owner, and uses it on scene objects after probing
// whether they would take it. The first inventory attached to a map is the
// one the whole game reaches (CInventory::GetInstance) until it is destroyed.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/InventoryBase.h"
#include "game/items/ItemInventory.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/ImageActionTargets.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/GestureEventInfo.h"
#include "scenario/SceneGameHooks.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo {

class CGameObject;
class CInventorySlot;
class CItem;
class CItemFlight;
class CNewObjectPanel;
class CPanel;
class CParticleEffect2D;

// How the held item is shown; set by the drag and grab starts and kept after
// the item is let go (the return flight starts where it was shown).
enum EHeldItemView : int32_t
{
    // A drag of gesture kind Drag: the drag panel follows it.
    HELD_VIEW_DRAG_PANEL = 0,
    // A grab of gesture kind Drag (a mouse): the item is the cursor.
    HELD_VIEW_CURSOR = 1,
    // Other drags, and a grab that turned into a drag.
    HELD_VIEW_OTHER_DRAG_PANEL = 2,
    // Other grabs (a touch): the grabbed-item icon.
    HELD_VIEW_GRABBED_ICON = 3,
    HELD_VIEW_NONE = 4,
};

class CInventory : public CInventoryBase,
                   public IPlayerInventory,
                   public IItemInventory,
                   public IInventoryExchange,
                   public IDroppedItemUser,
                   public ISceneInventory
{
    KELVO_DECLARE_CLASS(CInventory, CInventoryBase)

public:
    // The active widgets filter's entry of the held item.
    static constexpr int32_t kItemInputFilter = 3;
    static constexpr int32_t kHeldItemCursorPriority = 12;
    static constexpr const char* kDragPanelName = "drag_item_panel";
    // The F2 key collects every item the map's conditions and actions name, in cheat mode.
    static constexpr uint32_t kCheatKeyCode = 83;

    CInventory();
    ~CInventory() override;

    // The global inventory; empty before one is attached and after it is destroyed.
    static std::shared_ptr<CInventory> GetInstance();

    // ---- the life cycle ----
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnHierarchyActivated() override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    bool CanAutoClose() override;

    // ---- collecting and the strip ----
    bool CollectItem(const std::shared_ptr<CItem>& item) override;
    void ShowItemSlot(const std::shared_ptr<CItem>& item);
    // The hint system points at an owned item.
    void ShowItemHint(const std::shared_ptr<CItem>& item);
    // One instance is used up; a held item leaves the hand first.
    void ConsumeItem(const std::shared_ptr<CItem>& item);
    // Occupied slots first, empty ones after, each keeping strip order.
    void CompactSlots();
    // The items of the slots in strip order, then a held item that has no slot.
    void GetItems(std::vector<std::shared_ptr<CItem>>& items);
    bool IsAnySlotItemInFlight();
    // "Item panel" when it is the new-object window; "Flight end Particle".
    std::shared_ptr<CHierarchyObject> GetItemPanel();
    std::shared_ptr<CParticleEffect2D> GetFlightEndParticle();

    // ---- item flights ----
    // A flight below the flight root that fits the item, with the next free
    // "____ITEM__FLIGHT__<n>__" name; empty outside a map.
    std::shared_ptr<CItemFlight> CreateItemFlight(const std::shared_ptr<CItem>& item);
    // From the source (else the bottom left corner) by the pause point into the slot.
    void StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) override;
    // From the new-object window's origin (else "Panel start position") into the slot.
    void StartPanelPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request,
                                std::optional<vec2> origin = std::nullopt);
    // A let-go item's icon back into its slot; "Item_Putting_in_Inventory" on arrival.
    void FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) override;
    // "Item panel" as the new-object window; empty when it is something else.
    std::shared_ptr<CNewObjectPanel> GetNewObjectPanel();
    ENewObjectWindowAnswer ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                 const SPickUpRequest& request) override;
    // A let-go item's icon back to its owner object in the location.
    void ReturnItemToMap(const std::shared_ptr<CItem>& item);
    // The global positions of "Pause position" and "Panel start position",
    // the screen's centre when empty.
    vec2 GetPausePosition();
    vec2 GetPanelStartPosition();
    std::shared_ptr<CParticleEffect2D> GetFlightParticle();
    // Where a let-go item was shown, by the held-item view.
    vec2 GetDropStartPosition();

    // ---- the held item ----
    std::shared_ptr<CItem> GetHeldCItem() const { return m_HeldItem.lock(); }
    std::shared_ptr<CInventorySlot> GetHeldSlot() const { return m_HeldSlot.lock(); }
    int32_t GetHeldItemViewMode() const { return m_ViewMode; }
    // Puts a non-collectable item into the empty hand.
    virtual bool SelectItem(const std::shared_ptr<CItem>& item);
    // Takes the item from its slot into the hand, swapping with another slot's held item.
    virtual void PickFromInventory(const std::shared_ptr<CItem>& item);
    // Exchanges the held non-collectable item for another one.
    virtual bool InsertItem(const std::shared_ptr<CItem>& target);
    void RestoreHeldItem(const std::shared_ptr<CItem>& item) override;
    // Lets a held non-collectable item go without a flight; empty when none.
    virtual std::shared_ptr<CItem> ReleaseHeldItem();
    // The held non-collectable item left the game.
    virtual bool OnItemRemoved(const std::shared_ptr<CItem>& item);
    // Readies an item for an item box: a collectable item leaves its slot
    // (staying in the hand when held, the bar closing) and stops being
    // collectable. Nothing for other items.
    void TakeCollectableItem(const std::shared_ptr<CItem>& item);
    // Lets go: back into its slot or to its owner; instant skips the flights.
    void DropSelected(bool instant) override;
    void DropHeldItem();
    // Only the link, for the hint system's probes.
    void SetHeldItemRaw(const std::shared_ptr<CItem>& item);
    void UpdateHeldItemView();
    void SetHeldItemViewShown(bool show);
    std::shared_ptr<CPanel> EnsureDragItemPanel();
    std::shared_ptr<CPanel> GetDragItemPanel() const { return m_DragPanel; }
    void RestrictInputToItemTargets();
    void LiftInputRestriction();

    // ---- gestures carrying an item (slots, item objects, item boxes) ----
    void StartDragFromObject(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& object,
                             const std::shared_ptr<CItem>& item);
    void UpdateDragFromObject(SDragGestureEventInfo& info);
    void EndDragFromObject(SDragGestureEventInfo& info);
    void CancelDragFromObject();
    void StartGrabFromObject(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object,
                             const std::shared_ptr<CItem>& item);
    void UpdateGrabFromObject(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object);
    void EndGrabFromObject(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object);

    // ---- use on objects ----
    // Probes the target's item use without effects and posts the answer.
    virtual bool EvaluateDropTarget(const std::shared_ptr<CHierarchyObject>& target,
                                    const std::shared_ptr<CItem>& item);
    void UseItemOnObject(const std::shared_ptr<CHierarchyObject>& target,
                         const std::shared_ptr<CHierarchyObject>& item) override;

    // Extension points of the grab end, grab start and drag start; a true answer stops them.
    virtual bool ItemHook(const std::shared_ptr<CWidget>&) { return false; }
    virtual int32_t ReservedInventoryHook() { return 0; }
    virtual bool ItemPairHook(const std::shared_ptr<CItem>&, const std::shared_ptr<CWidget>&) { return false; }
    virtual bool ItemPairHook2(const std::shared_ptr<CItem>&, const std::shared_ptr<CWidget>&) { return false; }

    // The cheat key's work: collects the items the map's conditions and actions name.
    void CollectMapItemsCheat();

    // Settings the slots and flights read.
    const std::string& GetLabelFont() const { return m_LabelFont; }
    const color& GetLabelColor() const { return m_LabelColor; }
    const color& GetCompletedColor() const { return m_CompletedColor; }
    bool ShowsOnObjectCollect() const { return m_ShowOnObjectCollect; }
    bool CanPlayerDropItem() const { return m_PlayerCanDropItem; }

    // IPlayerInventory
    std::shared_ptr<CHierarchyObject> GetSelectedItem() override;
    void InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>& item) override;
    void Block(const std::shared_ptr<CHierarchyObject>& blocker) override { CInventoryBase::Block(blocker); }
    void Unblock(const std::shared_ptr<CHierarchyObject>& blocker) override { CInventoryBase::Unblock(blocker); }
    void Close() override { CInventoryBase::Close(); }
    void Freeze(bool freeze, bool open) override { CInventoryBase::Freeze(freeze, open); }
    void SetAutoHiding(bool enable) override { CInventoryBase::SetAutoHiding(enable); }
    void FullShow() override { CInventoryBase::FullShow(); }
    void FullHide() override { CInventoryBase::FullHide(); }
    // The new-object window's name label font; empty without either.
    std::string GetItemLabelFontName() override;

    // IInventoryExchange
    bool InsertItem(const std::shared_ptr<CHierarchyObject>& item) override;
    int32_t GetState() override { return m_ViewMode; }
    void SetCursorAnimationFlag(bool allowDrop) override { m_PlayerCanDropItem = allowDrop; }

    // ISceneInventory
    bool IsHoldingDraggedItem() override { return GetHeldCItem() != nullptr; }

private:
    // The reflected "DropSelected" and "OnDropAnimEnded".
    void DropSelectedLater() { DropSelected(false); }
    void OnDropAnimEnded();
    // The event list and the trigger of the name.
    void Raise(const std::string& name);
    // Makes the inventory the game's inventory in the services that reach it.
    void BecomeGlobal();
    void LeaveGlobal();
    void ShowCursorContextOfHeldItem();
    void HideCursorContext();
    // The target's "UseOnObject" with the held item, after the probe, and
    // with click its "OnClick"; false when it has no "UseOnObject".
    bool UseHeldItemOn(const std::shared_ptr<CHierarchyObject>& target, bool& usable, bool click);
    void ClickThrough(const std::shared_ptr<CHierarchyObject>& object);
    void ShowMissTap(const vec2& position);
    vec2 HeldItemScale(const std::shared_ptr<CItem>& item);
    // The item's scene zoom over the inventory's; (1, 1) when the scene is ignored or missing.
    vec2 ItemToInventoryScale(const std::shared_ptr<CItem>& item, bool ignoreScene);
    void ApplyFlightSpeed(CItemFlight& flight);
    // The item's own look, with the inventory's trail.
    void CarryWithTrail(CItemFlight& flight, const std::shared_ptr<CItem>& item);
    // Flag 0x10 replaces the flight's picture by the request's texture.
    static void ApplyRequestTexture(CItemFlight& flight, const SPickUpRequest& request);
    // Only the view's own refresh opens the bar for the grabbed-item icon.
    void RefreshHeldItemView(bool show, bool mayOpenBar);

    reference_ptr<CHierarchyObject> m_ItemPanel;
    float m_PauseTime = 0.25f;
    reference_ptr<CHierarchyObject2D> m_PausePosition;
    reference_ptr<CHierarchyObject2D> m_PanelStartPosition;
    reference_ptr<CHierarchyObject> m_Particle;
    reference_ptr<CHierarchyObject> m_FlightEndParticle;
    std::string m_LabelFont = "Default";
    color m_LabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    color m_CompletedColor{0.0f, 0.0f, 1.0f, 1.0f};
    std::string m_ItemCountCharset;
    bool m_ShowOnObjectCollect = true;
    float m_InvUpTimeAfterHint = 3.0f;
    bool m_PlayerCanDropItem = true;

    std::weak_ptr<CItem> m_HeldItem;
    std::weak_ptr<CInventorySlot> m_HeldSlot;
    int32_t m_ViewMode = HELD_VIEW_NONE;
    std::shared_ptr<CPanel> m_DragPanel;
};

// The scale that undoes the object's 2D ancestors' scales, times the scale.
vec2 ComputeParentScaleCompensation(const std::shared_ptr<CHierarchyObject2D>& object, const vec2& scale);

// The held-item view of the global inventory, shown or hidden.
void ShowHeldItemView();
void HideHeldItemView();

} // namespace Kelvo
