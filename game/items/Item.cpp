#include "game/items/Item.h"

#include "core/engine/interface/GameEvent.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/ReflectedCall.h"
#include "game/items/ItemBox.h"
#include "game/items/ItemInventory.h"
#include "game/items/ItemObject.h"
#include "game/items/SlotBase.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ActionLogic.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItem, 0)

namespace {

const char* const kFindingSound = "Item_Finding";
const char* const kStaticFindingSound = "Item_Static_Finding";

} // namespace

bool CItem::DeclareClass(CClassDeclaration<CItem>& c)
{
    using C = CItem;
    c.Field<&C::m_Collectable>("Collectable").Describe("Flag that indicates whether object can be in the inventory.");
    c.Field<&C::m_ItemName>("Item name").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ItemNameMultiple>("Item name (multiple instances)").EditAs(FIELD_FLAG_STRING_14);
    c.Group("Graphics");
    c.Field<&C::m_IconImage>("Icon Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_GroupIconImage>("Group Icon Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_CompletedIconImage>("Completed Icon Image")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ItemBoxIconImage>("Item Box Icon Image")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Group("");
    c.Field<&C::m_HotspotOffset>("Hotspot Offset");
    c.Field<&C::m_PartsNeeded>("Parts Needed");
    c.Field<&C::m_GroupIconCount>("Group Icon Count");
    c.Field<&C::m_InstancesLeft>("instances left");
    c.Field<&C::m_SkipFlyAnimation>("Skip fly animation");
    c.Field<&C::m_Type>("Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_ObjectState>("Object state").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DockParticleSpawned>("Dock Particle Spawned").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InstancesCollected>("instances Collected").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ItemCounter>("Item Counter").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_OwnerSlot>("Owner Slot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::ItemObjectField>("Item Object").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnPickedFromLocation");
    c.EventField("OnReturnedToMap");
    c.EventField("OnFlightStart");
    c.EventField("OnFlightEnd");
    c.EventField("OnItemCounterChange");
    c.EventField("OnItemCounterFinished");
    c.EventField("OnItemDrop");
    c.Function("OnReturnedToMap", &C::OnReturnedToMap);
    c.Function("OnFlightEnd", &C::OnFlightEnd);
    c.Function("OnFlightStart", &C::OnFlightStart);
    c.Trigger("OnPickedFromLocation");
    c.Trigger("OnDroppedToInventory");
    return true;
}

CItem::CItem() : m_ItemObject(std::make_unique<reference_ptr<CItemObject>>()) {}

CItem::~CItem() = default;

reference_ptr<CItemObject>* CItem::ItemObjectField(CRttiClass* object)
{
    return static_cast<CItem*>(object)->m_ItemObject.get();
}

std::shared_ptr<CItemObject> CItem::GetItemObject() const
{
    return m_ItemObject->Get();
}

// ---- picking up ----

void CItem::PickUp(const SPickUpRequest& request)
{
    std::shared_ptr<IItemInventory> inventory = GetItemInventory();
    // The inventory and the item's holders may drop the item meanwhile.
    std::shared_ptr<CItem> self = SelfAs<CItem>();
    if (!inventory || !self || m_ObjectState == ITEM_STATE_GONE)
        return;
    bool collect = true;
    if ((request.m_Flags & PICKUP_NEW_OBJECT_WINDOW) && m_Collectable) {
        switch (inventory->ShowInNewObjectWindow(self, request)) {
        case ENewObjectWindowAnswer::Shown:
            OnPickedFromLocation(false);
            collect = false;
            break;
        case ENewObjectWindowAnswer::NoWindow:
            collect = false;
            break;
        case ENewObjectWindowAnswer::Refused:
            // A refused item is collected the ordinary way, not left picked but uncollected.
            break;
        }
    }
    if (collect && inventory->CollectItem(self)) {
        if ((request.m_Flags & PICKUP_FROM_CURSOR) && m_Collectable) {
            inventory->FlyItemToSlot(self, request);
        } else if ((request.m_Flags & PICKUP_INSTANT) && m_Collectable) {
            OnFlightStart();
            OnFlightEnd();
        } else {
            if (!m_Collectable && request.m_Object) {
                if (auto source = std::dynamic_pointer_cast<CVisibleObject>(request.m_Object))
                    source->Hide();
            }
            inventory->StartPickUpFlight(self, request);
        }
        OnPickedFromLocation(true);
    }
    // Without a time of its own: the project stamps the play time.
    PostProjectMessage(GAME_EVENT_COLLECT, GAME_EVENT_OBJECT_ITEM, self, kGameEventNoTime);
}

void CItem::OnPickedFromLocation(bool playSound)
{
    FireTrigger("OnPickedFromLocation");
    FireActionList("OnPickedFromLocation");
    if (playSound)
        PlayMechanicsSound(m_Collectable ? kFindingSound : kStaticFindingSound);
}

void CItem::Collect()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    if (!profiles || !profiles->IsCheatModeOn() || !m_Collectable)
        return;
    if (m_ObjectState > ITEM_STATE_IN_WORLD &&
        ((m_Type != ITEM_TYPE_PARTS && m_Type != ITEM_TYPE_INSTANCES) || m_InstancesLeft <= 0))
        return;
    if (m_Type == ITEM_TYPE_PARTS) {
        if (m_InstancesCollected >= m_PartsNeeded)
            return;
        // One more part completes it.
        if (m_PartsNeeded - m_InstancesCollected > 1) {
            m_InstancesCollected = m_PartsNeeded - 1;
            m_InstancesLeft = 0;
        }
    }
    PickUp(SPickUpRequest{PICKUP_INSTANT, nullptr, {}});
}

// ---- flights ----

void CItem::AddPendingFlight()
{
    ++m_PendingFlights;
}

void CItem::OnFlightStart()
{
    ++m_StartedFlights;
    FireActionList("OnFlightStart");
}

void CItem::OnFlightEnd()
{
    std::shared_ptr<CItem> self = SelfAs<CItem>();
    if (m_PendingFlights > 0) {
        ++m_InstancesCollected;
        --m_InstancesLeft;
        --m_PendingFlights;
    }
    if (m_ObjectState > ITEM_STATE_IN_WORLD)
        SpawnDockParticle();
    if (auto slot = std::dynamic_pointer_cast<IItemSlot>(GetInventorySlot()))
        slot->RefreshItemDisplay();
    --m_StartedFlights;
    FireActionList("OnFlightEnd");
    TellHolder(m_OwnerSlot.Get(), "ItemFlightEnd");
}

void CItem::SpawnDockParticle()
{
    if (m_DockParticleSpawned)
        return;
    auto slot = std::dynamic_pointer_cast<IItemSlot>(GetInventorySlot());
    if (!slot)
        return;
    m_DockParticleSpawned = true;
    slot->PlayDockParticle();
}

void CItem::OnReturnedToMap()
{
    if (m_ObjectState == ITEM_STATE_GONE)
        return;
    std::shared_ptr<CItem> self = SelfAs<CItem>();
    FireActionList("OnReturnedToMap");
    std::shared_ptr<CHierarchyObject2D> holder = GetOwnerObject();
    TellHolder(holder, "ItemFlightEnd");
    TellHolder(holder, "ItemReturnedToMap");
}

void CItem::TellHolder(const std::shared_ptr<CHierarchyObject>& holder, const char* function)
{
    if (holder)
        CallReflectedFunction(*holder, function, LockSelf());
}

// ---- owners ----

void CItem::SetOwnerSlotObject(const std::shared_ptr<CHierarchyObject2D>& owner)
{
    if (owner)
        m_OwnerSlot = reference_ptr<CHierarchyObject2D>(owner);
    else
        m_OwnerSlot.Reset();
}

void CItem::SetItemObject(const std::shared_ptr<CHierarchyObject2D>& object)
{
    // A used-up item has no owner, and its world object loading again after
    // a save does not make it one.
    if (m_OwnerSlot.IsNull() && object && m_ObjectState != ITEM_STATE_GONE)
        m_OwnerSlot = reference_ptr<CHierarchyObject2D>(object);
    *m_ItemObject = reference_ptr<CItemObject>(std::dynamic_pointer_cast<CItemObject>(object));
}

std::shared_ptr<CSlotBase> CItem::GetInventorySlot()
{
    std::shared_ptr<CHierarchyObject2D> owner = m_OwnerSlot.Get();
    if (!owner || !IsOfClassNamed(*owner, kInventorySlotClass))
        return {};
    return std::dynamic_pointer_cast<CSlotBase>(owner);
}

std::shared_ptr<CHierarchyObject2D> CItem::GetOwnerSlot()
{
    return m_OwnerSlot.Get();
}

std::shared_ptr<CHierarchyObject2D> CItem::GetOwnerObject()
{
    if (std::shared_ptr<CHierarchyObject2D> owner = m_OwnerSlot.Get())
        return owner;
    return m_ItemObject->Get();
}

// ---- counting ----

void CItem::DecrementItemCounter()
{
    --m_ItemCounter;
    if (m_ItemCounter > 0)
        FireActionList("OnItemCounterChange");
    else if (m_ItemCounter == 0)
        FireActionList("OnItemCounterFinished");
}

bool CItem::IsComplete()
{
    if (m_Type == ITEM_TYPE_PARTS)
        return m_InstancesCollected >= m_PartsNeeded;
    return m_InstancesCollected > 0;
}

std::string CItem::GetCounterText()
{
    if (m_Type == ITEM_TYPE_PARTS)
        return std::to_string(m_InstancesCollected) + "/" + std::to_string(m_PartsNeeded);
    return std::to_string(m_InstancesCollected);
}

bool CItem::IsReadyInInventory()
{
    if (m_ObjectState == ITEM_STATE_IN_HAND)
        return m_Type == ITEM_TYPE_INSTANCES && m_InstancesCollected > 1;
    // An arrived flight of a counted part makes the part present at once.
    const bool arrived = !IsInFlight() || m_PendingFlights > 0;
    switch (m_Type) {
    case ITEM_TYPE_SINGLE:
        return !IsInFlight();
    case ITEM_TYPE_PARTS:
        return m_InstancesCollected > 0 && arrived;
    default:
        return m_InstancesCollected > 1 || (m_InstancesCollected == 1 && arrived);
    }
}

bool CItem::ShowsCounter()
{
    return IsReadyInInventory() && m_Type != ITEM_TYPE_SINGLE &&
           (m_Type == ITEM_TYPE_PARTS || m_InstancesCollected > 1);
}

int32_t CItem::ConsumeOne()
{
    if (m_Type != ITEM_TYPE_INSTANCES) {
        m_OwnerSlot.Reset();
        m_ObjectState = ITEM_STATE_GONE;
        m_InstancesCollected = 0;
        return 0;
    }
    --m_InstancesCollected;
    if (m_InstancesCollected < 1 && m_PendingFlights == 0) {
        m_OwnerSlot.Reset();
        // More instances lying in the world bring it back there.
        m_ObjectState = m_InstancesLeft >= 1 ? ITEM_STATE_IN_WORLD : ITEM_STATE_GONE;
    }
    if (m_InstancesCollected > 0 || m_PendingFlights > 0)
        m_ObjectState = ITEM_STATE_IN_INVENTORY;
    if (auto slot = std::dynamic_pointer_cast<IItemSlot>(GetInventorySlot()))
        slot->RefreshItemDisplay();
    return m_InstancesCollected;
}

// ---- names and icons ----

const std::string& CItem::GetDisplayName()
{
    return m_InstancesCollected > 1 && !m_ItemNameMultiple.empty() ? m_ItemNameMultiple : m_ItemName;
}

const std::string* CItem::ProgressIcon(bool instancesToo)
{
    const bool complete = m_Type == ITEM_TYPE_PARTS && IsComplete();
    if (complete && !m_CompletedIconImage.empty())
        return &m_CompletedIconImage;
    if (m_GroupIconImage.empty())
        return nullptr;
    const bool counts = m_Type == ITEM_TYPE_PARTS || (instancesToo && m_Type == ITEM_TYPE_INSTANCES);
    if (complete || (counts && m_InstancesCollected >= m_GroupIconCount))
        return &m_GroupIconImage;
    return nullptr;
}

const std::string& CItem::GetInventoryIconImage()
{
    static const std::string s_NoTexture = kNoTexture;
    if (const std::string* icon = ProgressIcon(true))
        return *icon;
    return m_IconImage.empty() ? s_NoTexture : m_IconImage;
}

const std::string& CItem::GetItemBoxIconImage()
{
    static const std::string s_NoTexture = kNoTexture;
    if (!m_ItemBoxIconImage.empty())
        return m_ItemBoxIconImage;
    if (const std::string* icon = ProgressIcon(false))
        return *icon;
    return m_IconImage.empty() ? s_NoTexture : m_IconImage;
}

const std::string& CItem::GetCurrentIconImage()
{
    if (const std::string* icon = ProgressIcon(false))
        return *icon;
    return m_IconImage.empty() ? GetTextureName() : m_IconImage;
}

void CItem::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddCursorContextFontText(m_ItemName, texts);
    AddCursorContextFontText(m_ItemNameMultiple, texts);
}

bool CItem::CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts)
{
    if (fieldName != "Item name" && fieldName != "Item name (multiple instances)")
        return CollectFontName(fonts);
    fonts.push_back("CursorContext" + GetEditionSuffix(edition));
    return true;
}

// ---- scene-object hooks ----

void CItem::PreloadResources(bool fromFile)
{
    CGameObject::PreloadResources(fromFile);
    // The tools list the sounds an item plays with the project's sounds.
    if (IsInToolsMap()) {
        RequestMechanicsSound(kFindingSound);
        RequestMechanicsSound(kStaticFindingSound);
    }
}

void CItem::OnLoad()
{
    CGameObject::OnLoad();
    const bool noOwner = m_OwnerSlot.IsNull() && m_ObjectState != ITEM_STATE_GONE;
    const bool noItemObject = m_ItemObject->IsNull();
    if (noOwner || noItemObject) {
        std::shared_ptr<CItemObject> giver = FindItemObjectForItem(SelfAs<CItem>());
        if (giver && noOwner)
            m_OwnerSlot = reference_ptr<CHierarchyObject2D>(giver);
        if (giver && noItemObject)
            *m_ItemObject = reference_ptr<CItemObject>(giver);
    }
    if (m_GroupIconCount == -1)
        m_GroupIconCount = 1;
}

void CItem::OnHierarchyActivated()
{
    CGameObject::OnHierarchyActivated();
    if (IsInToolsMap() || !IsHeldWithoutSlot())
        return;
    if (std::shared_ptr<IItemInventory> inventory = GetItemInventory())
        inventory->RestoreHeldItem(SelfAs<CItem>());
}

void CItem::ConfigureEditorFields()
{
    if (GetClassName() != "CItem")
        return;
    for (const char* name : {"No Input", "Pivot In Center"})
        if (std::shared_ptr<IProperty> property = FindProperty(name, ""))
            property->SetBool(true);
}

std::shared_ptr<CWidget> CItem::GetSubstitute()
{
    return std::dynamic_pointer_cast<CWidget>(m_OwnerSlot.Get());
}

bool CItem::IsActive()
{
    if (m_ObjectState == ITEM_STATE_IN_INVENTORY || m_ObjectState == ITEM_STATE_IN_HAND)
        return true;
    if (m_ObjectState == ITEM_STATE_GONE)
        return false;
    if (CItemBox::IsItemInActiveBox(SelfAs<CItem>()))
        return true;
    return CGameObject::IsActive();
}

} // namespace Kelvo
