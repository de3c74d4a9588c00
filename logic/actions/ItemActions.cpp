#include "logic/actions/ItemActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ItemTargets.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CAddItemAction, 0)
KELVO_REGISTER_CLASS(CDestroyItemAction, 0)
KELVO_REGISTER_CLASS(CDropItemAction, 0)
KELVO_REGISTER_CLASS(CUseItemAction, 0)
KELVO_REGISTER_CLASS(CInsertItemToBox, 0)
KELVO_REGISTER_CLASS(CDestroyItemV2Action, 0)

namespace {

const char* const kItemClass = "CItem";

std::shared_ptr<IPickableItem> AsItem(const std::shared_ptr<CHierarchyObject>& object)
{
    return TargetAs<IPickableItem>(object, kItemClass);
}

} // namespace

bool CAddItemAction::DeclareClass(CClassDeclaration<CAddItemAction>& c)
{
    using C = CAddItemAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_InstantCollect>("Instant Collect");
    c.Field<&C::m_CollectFromCursor>("Collect From Cursor Position");
    c.Field<&C::m_CustomPickTexture>("Custom Pick Tetxure")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    return true;
}

uint32_t CAddItemAction::PickUpFlags() const
{
    uint32_t flags = 0;
    if (m_InstantCollect)
        flags |= PICKUP_INSTANT;
    if (m_CollectFromCursor)
        flags |= PICKUP_FROM_CURSOR;
    if (!m_InstantCollect && !m_CollectFromCursor)
        flags |= PICKUP_NEW_OBJECT_WINDOW;
    if (!m_CustomPickTexture.empty())
        flags |= PICKUP_CUSTOM_TEXTURE;
    return flags;
}

bool CAddItemAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    if (auto source = TargetAs<IItemSource>(target, "CItemObject")) {
        if (auto item = AsItem(source->GetItem()); item && !item->IsCollectable())
            return false;
        source->OnPickup(m_InstantCollect);
        return true;
    }
    if (auto item = AsItem(target)) {
        if (!item->IsCollectable())
            return false;
        item->PickUp(SPickUpRequest{PickUpFlags(), nullptr, m_CustomPickTexture});
        return true;
    }
    return false;
}

bool CAddItemAction::ProbeConditions()
{
    return m_Target.Get() != nullptr;
}

void CAddItemAction::CollectFontTexts(FontTextList& texts)
{
    CActionLogic::CollectFontTexts(texts);
    std::shared_ptr<IPickableItem> item = AsItem(m_Target.Get());
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (!item || !inventory)
        return;
    std::string font = inventory->GetItemLabelFontName();
    if (!font.empty())
        texts.emplace_back(std::move(font), item->GetItemName());
}

bool CDestroyItemAction::DeclareClass(CClassDeclaration<CDestroyItemAction>& c)
{
    c.Field<&CDestroyItemAction::m_Target>("Target");
    return true;
}

bool CDestroyItemAction::Execute()
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (!inventory)
        return false;
    if (!m_Target.IsNull()) {
        inventory->InventoryDeselectItem(ResolveOfClass(m_Target, kItemClass));
        return true;
    }
    std::shared_ptr<CHierarchyObject> held = inventory->GetSelectedItem();
    if (!held)
        return false;
    inventory->InventoryDeselectItem(held);
    return true;
}

bool CDropItemAction::DeclareClass(CClassDeclaration<CDropItemAction>& c)
{
    c.Field<&CDropItemAction::m_Target>("Target");
    return true;
}

bool CDropItemAction::Execute()
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    std::shared_ptr<CHierarchyObject> held = inventory ? inventory->GetSelectedItem() : nullptr;
    if (!held)
        return false;
    if (std::shared_ptr<CHierarchyObject> target = ResolveOfClass(m_Target, kItemClass); target && target != held)
        return false;
    inventory->DropSelected(false);
    return true;
}

bool CUseItemAction::DeclareClass(CClassDeclaration<CUseItemAction>& c)
{
    using C = CUseItemAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Action>("Action").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_DeactivateOwner>("Deactivate Owner");
    c.EventField("Actions");
    return true;
}

std::shared_ptr<CHierarchyObject> CUseItemAction::HeldTarget() const
{
    std::shared_ptr<CHierarchyObject> target = ResolveOfClass(m_Target, kItemClass);
    if (!target || GetHeldItem() != target)
        return {};
    return target;
}

bool CUseItemAction::Execute()
{
    std::shared_ptr<CHierarchyObject> item = HeldTarget();
    if (!item)
        return false;
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (m_Action == 0)
        inventory->InventoryDeselectItem(item);
    else if (m_Action == 1)
        inventory->DropSelected(false);
    if (m_DeactivateOwner)
        if (auto owner = TargetAs<IDeactivatable>(GetOwnerLogicObject(), "CGameObject"))
            owner->Deactivate();
    FireActionList("Actions");
    return true;
}

bool CUseItemAction::ProbeConditions()
{
    return HeldTarget() != nullptr;
}

bool CUseItemAction::ExecuteProbe()
{
    if (!HeldTarget())
        return false;
    FireActionList("Actions");
    return true;
}

bool CInsertItemToBox::DeclareClass(CClassDeclaration<CInsertItemToBox>& c)
{
    c.Field<&CInsertItemToBox::m_Item>("Item");
    c.Field<&CInsertItemToBox::m_ItemBox>("ItemBox");
    return true;
}

bool CInsertItemToBox::Execute()
{
    auto box = TargetAs<IItemBoxSlot>(m_ItemBox.Get(), "CItemBox");
    std::shared_ptr<CHierarchyObject> item = ResolveOfClass(m_Item, kItemClass);
    return box && item && box->PlaceItem(item);
}

bool CDestroyItemV2Action::DeclareClass(CClassDeclaration<CDestroyItemV2Action>&)
{
    return true;
}

bool CDestroyItemV2Action::Execute()
{
    std::shared_ptr<IItemV2Instances> instances = GetItemV2Instances();
    std::shared_ptr<CHierarchyObject> current = instances ? instances->GetCurrentItemV2Instance() : nullptr;
    if (!current)
        return false;
    instances->DestroyItemV2Instance(current);
    return true;
}

} // namespace Kelvo
