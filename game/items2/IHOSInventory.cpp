#include "game/items2/IHOSInventory.h"

#include "core/base/Log.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/IHOSInstance.h"
#include "game/items2/IHOSItemSlot.h"
#include "game/items2/IHOSItems.h"
#include "game/items2/ItemV2Pickup.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CIHOSInventory, 0)
KELVO_REGISTER_CLASS(CIHOSSlotsLayout, 0)

bool CIHOSInventory::DeclareClass(CClassDeclaration<CIHOSInventory>&)
{
    return true;
}

bool CIHOSSlotsLayout::DeclareClass(CClassDeclaration<CIHOSSlotsLayout>&)
{
    return true;
}

CIHOSInventory::CIHOSInventory() = default;

CIHOSInventory::~CIHOSInventory() = default;

void CIHOSInventory::Forget()
{
    m_Scene.Reset();
    SetLayout(nullptr);
}

void CIHOSInventory::OnHierarchyActivated()
{
    CItemV2Inventory::OnHierarchyActivated();
    // After a suspension it has neither and stays hidden until a scene attaches.
    if (GetScene() && GetLayout())
        SetVisible(true);
}

void CIHOSInventory::OnHierarchyDeactivated()
{
    CItemV2Inventory::OnHierarchyDeactivated();
    std::shared_ptr<CIHOSInstance> scene = GetScene();
    if (!scene) {
        SetVisible(false);
        return;
    }
    scene->TakeBackLayout(GetLayout());
    Forget();
}

void CIHOSInventory::OnItemArrived(const std::shared_ptr<CItemV2Instance>& instance)
{
    if (std::shared_ptr<CIHOSInstance> scene = GetScene())
        scene->OnItemArrived(instance);
}

bool CIHOSInventory::CanAcceptInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    std::shared_ptr<CItemInvSlotsLayout> layout = GetLayout();
    if (!layout || !std::dynamic_pointer_cast<CIHOSItemInstance>(instance))
        return false;
    for (const reference_ptr<CItemV2Owner>& reference : layout->GetSlots())
        if (std::shared_ptr<CItemV2Owner> slot = reference.Get(); slot && slot->CanAccept(instance, false, true))
            return true;
    return false;
}

bool CIHOSInventory::AddInstance(const std::shared_ptr<CItemV2Instance>& instance, bool fly)
{
    std::shared_ptr<CItemInvSlotsLayout> layout = GetLayout();
    if (!layout || !std::dynamic_pointer_cast<CIHOSItemInstance>(instance))
        return false;
    // A copy: a take that finishes the scene clears the layout's slots.
    const std::vector<reference_ptr<CItemV2Owner>> slots = layout->GetSlots();
    for (const reference_ptr<CItemV2Owner>& reference : slots) {
        std::shared_ptr<CItemV2Owner> slot = reference.Get();
        if (!slot)
            continue;
        std::shared_ptr<CItemV2Owner> owner = instance->GetOwner();
        if (owner == slot)
            return true;
        const bool taken = owner ? owner->TransferTo(instance, slot, fly, false) : slot->Take(instance, fly);
        if (taken)
            return true;
    }
    return false;
}

bool CIHOSInventory::AttachScene(const std::shared_ptr<CIHOSInstance>& scene)
{
    if (!scene)
        return false;
    if (std::shared_ptr<CIHOSInstance> current = GetScene())
        return current == scene;
    if (std::shared_ptr<CItemInvSlotsLayout> kept = scene->GetSlotsLayout()) {
        // A layout the map will not move stays with its scene, which stays unattached.
        if (!MoveUnderFreeName(kept, GetSelf(), false))
            return false;
        kept->SetPosition({0.0f, 0.0f});
        kept->SetVisible(true);
        m_Scene = reference_ptr<CIHOSInstance>(scene);
        SetLayout(kept);
        SetVisible(true);
        return true;
    }
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto layout = map ? std::dynamic_pointer_cast<CItemInvSlotsLayout>(
                            map->CreateObjectEx("__Layout", "CIHOSSlotsLayout", GetSelf()))
                      : nullptr;
    if (!layout)
        return false;
    layout->SetInventory(SelfAs<CItemV2Inventory>());
    layout->SetPosition({0.0f, 0.0f});
    m_Scene = reference_ptr<CIHOSInstance>(scene);
    if (!layout->BuildSlots()) {
        m_Scene.Reset();
        return false;
    }
    SetLayout(layout);
    FillSlots();
    SetVisible(true);
    return true;
}

void CIHOSInventory::FillSlots()
{
    std::shared_ptr<CItemInvSlotsLayout> layout = GetLayout();
    std::shared_ptr<CIHOSInstance> scene = GetScene();
    if (!layout || !scene)
        return;
    std::vector<std::shared_ptr<CItemV2Pickup>> pickups;
    scene->CollectPickups(pickups);
    std::vector<std::shared_ptr<CIHOSItemInstance>> candidates;
    for (const std::shared_ptr<CItemV2Pickup>& pickup : pickups) {
        auto instance = std::dynamic_pointer_cast<CIHOSItemInstance>(pickup->GetItemInstance());
        if (!instance || instance->IsAssignedToSlot())
            continue;
        auto definition = std::dynamic_pointer_cast<CIHOSItemDef>(instance->GetItemDefinition());
        if (definition && definition->IsListed())
            candidates.push_back(instance);
    }
    std::vector<std::shared_ptr<CIHOSItemSlot>> slots;
    for (const reference_ptr<CItemV2Owner>& reference : layout->GetSlots())
        if (auto slot = std::dynamic_pointer_cast<CIHOSItemSlot>(reference.Get())) {
            slot->SetActive(static_cast<bool>(slot->GetSlotDefinition()));
            slots.push_back(slot);
        }
    size_t next = 0;
    for (const std::shared_ptr<CIHOSItemSlot>& slot : slots) {
        if (next == candidates.size())
            break;
        if (slot->GetSlotDefinition())
            continue;
        slot->SetActive(true);
        const std::shared_ptr<CIHOSItemInstance>& candidate = candidates[next++];
        slot->SetDefinition(std::dynamic_pointer_cast<CIHOSItemDef>(candidate->GetItemDefinition()));
        candidate->SetAssignedToSlot();
    }
    layout->OnSlotsFilled();
}

int CIHOSInventory::GetItemsCount()
{
    std::shared_ptr<CIHOSInstance> scene = GetScene();
    return scene ? scene->GetItemsCount() : 0;
}

void CIHOSInventory::Close()
{
    std::shared_ptr<CIHOSInstance> scene = GetScene();
    std::shared_ptr<CItemInvSlotsLayout> layout = GetLayout();
    if (!scene || !layout)
        return;
    Forget();
    layout->ClearSlots();
    scene->Finish();
    if (std::shared_ptr<IHierarchy> map = layout->GetHierarchy())
        map->ForwardToProject(layout);
    SetVisible(false);
}

namespace {

// The most slots an inventory gets: each is a copy of its template, and a
// stored count of 2e9 made copies until memory ran out.
constexpr int kMostIHOSSlots = 64;

} // namespace

CIHOSSlotsLayout::CIHOSSlotsLayout() = default;

CIHOSSlotsLayout::~CIHOSSlotsLayout() = default;

bool CIHOSSlotsLayout::BuildSlots()
{
    auto inventory = std::dynamic_pointer_cast<CIHOSInventory>(GetInventory());
    if (!inventory)
        return false;
    const float height = inventory->GetHeight();
    const float width = inventory->GetWidth();
    std::shared_ptr<CWidget> slotTemplate = inventory->GetSlotTemplate();
    std::shared_ptr<IHierarchy> map = slotTemplate ? slotTemplate->GetHierarchy() : nullptr;
    if (!map)
        return false;
    const int stored = inventory->GetItemsCount();
    if (stored > kMostIHOSSlots)
        Log("%s: %d items are too many; at most %d slots are made", inventory->GetName().c_str(), stored,
            kMostIHOSSlots);
    const int count = std::min(stored, kMostIHOSSlots);
    for (int i = 0; i < count; ++i) {
        auto copy = std::dynamic_pointer_cast<CWidget>(map->CloneObject(slotTemplate, inventory, nullptr));
        if (!copy)
            continue;
        char name[32];
        std::snprintf(name, sizeof(name), "__Slot_%03d", i);
        // Refused where an older copy still bears the name: the copy keeps the name it got.
        copy->SetName(name);
        copy->SetNoInput(true);
        const float step = width / static_cast<float>(count);
        copy->SetPosition({step * static_cast<float>(i) + step * 0.5f, height * 0.5f});
        auto slot = std::dynamic_pointer_cast<CIHOSItemSlot>(map->CreateObjectEx("InvItemSlot", "CIHOSItemSlot", copy));
        if (!slot)
            continue;
        GetSlots().push_back(reference_ptr<CItemV2Owner>(slot));
        slot->SetWidth(copy->GetWidth());
        slot->SetHeight(copy->GetHeight());
        slot->SetPivotInCenter(true);
        slot->SetPosition({0.0f, 0.0f});
        slot->SetInventory(inventory);
    }
    return true;
}

std::shared_ptr<CIHOSInstance> CIHOSInventory::GetScene() const
{
    return m_Scene.Get();
}

} // namespace Kelvo
