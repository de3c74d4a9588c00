#include "game/items2/ItemV2Instance.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Owner.h"
#include "game/items2/ItemV2Widget.h"

#include <cstdio>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Instance, 0)

bool CItemV2Instance::DeclareClass(CClassDeclaration<CItemV2Instance>& c)
{
    using C = CItemV2Instance;
    c.Field<&C::m_Definition>("Definition").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Widget>("Widget").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ItemOwner>("Item Owner").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IsAlive>("IsAlive").Flags(FIELD_FLAG_MARKED);
    return true;
}

namespace {

// Ids only: the references never keep an instance alive.
reference_ptr<CItemV2Instance>& CurrentInstance()
{
    static reference_ptr<CItemV2Instance> s_Current;
    return s_Current;
}

reference_ptr<CItemV2Instance>& DraggedInstance()
{
    static reference_ptr<CItemV2Instance> s_Dragged;
    return s_Dragged;
}

uint32_t StoredWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

} // namespace

std::string ItemV2InstanceName(const MESK_GUID& id)
{
    uint8_t bytes[MESK_GUID::kByteSize];
    id.ToBytes(bytes);
    char text[64];
    std::snprintf(text, sizeof(text), "__ItemV2Instance_%X_%X_%X_%X", StoredWord(bytes), StoredWord(bytes + 4),
                  StoredWord(bytes + 8), StoredWord(bytes + 12));
    return text;
}

CItemV2Instance::CItemV2Instance() = default;

CItemV2Instance::~CItemV2Instance() = default;

bool CItemV2Instance::SetDefinition(const std::shared_ptr<CItemV2Def>& definition)
{
    if (!definition || m_Definition.Get())
        return false;
    m_Definition = reference_ptr<CItemV2Def>(definition);
    m_IsAlive = true;
    return true;
}

std::shared_ptr<CItemV2Def> CItemV2Instance::GetItemDefinition()
{
    return m_Definition.Get();
}

std::shared_ptr<CHierarchyObject> CItemV2Instance::GetDefinition()
{
    return GetItemDefinition();
}

std::shared_ptr<CItemV2Owner> CItemV2Instance::GetOwner()
{
    return m_ItemOwner.Get();
}

const std::string& CItemV2Instance::GetItemName()
{
    static const std::string s_NoName;
    std::shared_ptr<CItemV2Def> definition = GetItemDefinition();
    return definition ? definition->GetItemName() : s_NoName;
}

void CItemV2Instance::SetOwner(const std::shared_ptr<CItemV2Owner>& owner)
{
    if (owner)
        m_ItemOwner = reference_ptr<CItemV2Owner>(owner);
    else
        m_ItemOwner.Reset();
}

std::shared_ptr<IItemV2Inventory> CItemV2Instance::FindInventory()
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(kItemV2InventoryClass);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!type || !map)
        return nullptr;
    std::shared_ptr<IHierarchyObjectCollection> found = map->FindObjectsByType(type);
    if (!found || found->GetCount() == 0)
        return nullptr;
    return std::dynamic_pointer_cast<IItemV2Inventory>(found->GetAt(0));
}

void CItemV2Instance::MakeCurrent()
{
    CurrentInstance() = reference_ptr<CItemV2Instance>(SelfAs<CItemV2Instance>());
}

void CItemV2Instance::ClearCurrent()
{
    ClearCurrentInstance();
}

void CItemV2Instance::ClearCurrentInstance()
{
    CurrentInstance().Reset();
}

std::shared_ptr<CItemV2Widget> CItemV2Instance::GetWidget(bool create)
{
    std::shared_ptr<CItemV2Widget> widget = m_Widget.Get();
    if (widget || !create)
        return widget;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    widget = std::dynamic_pointer_cast<CItemV2Widget>(map->CreateObjectEx("__ItemV2Widget", "CItemV2Widget", GetSelf()));
    if (!widget)
        return nullptr;
    if (!widget->SetInstance(SelfAs<CItemV2Instance>())) {
        map->RemoveObject(widget);
        return nullptr;
    }
    m_Widget = reference_ptr<CItemV2Widget>(widget);
    return widget;
}

std::shared_ptr<CItemV2Instance> CItemV2Instance::GetCurrentInstance()
{
    return CurrentInstance().Get();
}

std::shared_ptr<CItemV2Instance> CItemV2Instance::GetDraggedInstance()
{
    return DraggedInstance().Get();
}

void CItemV2Instance::SetDraggedInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    if (instance)
        DraggedInstance() = reference_ptr<CItemV2Instance>(instance);
    else
        DraggedInstance().Reset();
}

std::shared_ptr<CItemV2Instance> CItemV2Instance::GetActiveInstance()
{
    if (std::shared_ptr<CItemV2Instance> dragged = GetDraggedInstance())
        return dragged;
    return GetCurrentInstance();
}

void CItemV2Instance::DestroyItemInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    if (!instance)
        return;
    if (GetCurrentInstance() == instance)
        ClearCurrentInstance();
    if (GetDraggedInstance() == instance)
        DraggedInstance().Reset();
    if (std::shared_ptr<CItemV2Owner> owner = instance->GetOwner())
        owner->OnInstanceDestroyed(instance);
    std::shared_ptr<IHierarchy> map = instance->GetHierarchy();
    if (!map)
        return;
    // The widget may be running the input handler that destroys it: the
    // project removes it in its next update.
    if (std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(false))
        map->ForwardToProject(widget);
    map->RemoveObject(instance);
}

} // namespace Kelvo
