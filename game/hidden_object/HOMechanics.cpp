#include "game/hidden_object/HOMechanics.h"

#include "core/reflection/RTTISystem.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOEffects.h"
#include "game/hidden_object/HOFrog.h"
#include "game/items/Inventory.h"
#include "game/objects/HUD.h"
#include "logic/actions/SwitcherTargets.h"

namespace Kelvo {

std::shared_ptr<CHOInstance> CHOSizeMechanics::GetHOInstance() const
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    return list ? list->GetHOInstance() : nullptr;
}

// ---- full screen ----

bool CHOFullscreenMechanics::IsActive()
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    return instance && instance->IsActive() && list->GetHierarchy() == instance->GetHierarchy();
}

void CHOFullscreenMechanics::OnEnter()
{
    if (std::shared_ptr<CInventory> bar = CInventory::GetInstance())
        bar->FullHide();
}

void CHOFullscreenMechanics::OnItemFound()
{
    // The HUD closes the moment the last item is found, before its effects end.
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (!instance || instance->GetRealItemsToFind() - instance->GetPendingItems() != instance->GetFoundItems())
        return;
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->Deactivate();
}

void CHOFullscreenMechanics::OnLeave()
{
    if (std::shared_ptr<CInventory> bar = CInventory::GetInstance())
        bar->FullShow();
}

void CHOFullscreenMechanics::OnFinish()
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list)
        return;
    list->Hide();
    if (std::shared_ptr<CInventory> bar = CInventory::GetInstance())
        bar->FullShow();
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (!instance || instance->IsBuiltInLocation())
        return;
    if (auto switcher = std::dynamic_pointer_cast<ISwitchStarter>(GetBackSwitcher()))
        switcher->SwitchToTarget();
}

std::shared_ptr<CHierarchyObject> CHOFullscreenMechanics::GetBackSwitcher()
{
    if (std::shared_ptr<CHierarchyObject> cached = m_BackSwitcher.lock())
        return cached;
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CBackSwitcher");
    std::shared_ptr<IHierarchyObjectCollection> found = list && type ? list->CollectObjects(type) : nullptr;
    if (!found || found->GetCount() == 0)
        return {};
    m_BackSwitcher = found->GetAt(0);
    return found->GetAt(0);
}

// ---- mini ----

bool CHOMiniMechanics::IsActive()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (!instance || !instance->IsActive())
        return false;
    std::shared_ptr<CHierarchyObject> content = instance->GetZoomContent();
    return content && content->IsVisibleInTree();
}

void CHOMiniMechanics::OnFinish()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    auto content = std::dynamic_pointer_cast<CVisibleObject>(instance ? instance->GetZoomContent() : nullptr);
    if (content)
        content->Hide();
}

// ---- standard ----

void CHOStandardMechanics::OnItemFound(const std::shared_ptr<CHOItemBase>& item)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list)
        return;
    if (const std::shared_ptr<CHOEffects>& effects = list->GetEffects())
        effects->UpdateList(list->GetItems(), item, {});
    list->InventoryEffectsOnItemFoundFinished();
}

// ---- frog ----

void CHOFrogMechanics::OnItemFound(const std::shared_ptr<CHOItemBase>& item)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list)
        return;
    if (const std::shared_ptr<CHOEffects>& effects = list->GetEffects())
        effects->UpdateList(list->GetItems(), item, "InventoryEffectsOnItemFoundFinished");
}

void CHOFrogMechanics::OnLeave()
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list)
        return;
    for (const std::weak_ptr<CHOItemBase>& entry : std::vector(list->GetItems()))
        if (auto item = std::dynamic_pointer_cast<CFrogItem>(entry.lock()))
            if (std::shared_ptr<CFrogElement> element = item->GetFrogElement())
                element->RestoreParent();
}

} // namespace Kelvo
