#include "game/items2/ItemV2Owner.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Widget.h"
#include "game/objects/LogicObject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Owner, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CItemV2Slot, 0)

bool CItemV2Owner::DeclareClass(CClassDeclaration<CItemV2Owner>& c)
{
    using C = CItemV2Owner;
    c.Field<&C::m_Active>("Active");
    c.Field<&C::m_ItemInstance>("Item Instance").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ItemWidget>("Item Widget").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CItemV2Slot::DeclareClass(CClassDeclaration<CItemV2Slot>&)
{
    return true;
}

CItemV2Owner::CItemV2Owner() = default;

CItemV2Owner::~CItemV2Owner() = default;

CItemV2Slot::CItemV2Slot() = default;

CItemV2Slot::~CItemV2Slot() = default;

void CItemV2Owner::OnWidgetClicked(const std::shared_ptr<CItemV2Widget>& widget)
{
    if (m_Active && widget && widget == GetItemWidget())
        SendToInventory(true);
}

void CItemV2Owner::FitWidget(const std::shared_ptr<CItemV2Widget>& widget)
{
    if (!widget)
        return;
    widget->SetAppearanceVisible(true);
    widget->SetScale({1.0f, 1.0f});
    widget->SetWidth(GetWidth());
    widget->SetHeight(GetHeight());
    widget->SetAppearanceState(GetAppearanceState());
    widget->SetPosition({0.0f, 0.0f});
}

bool CItemV2Owner::CanAccept(const std::shared_ptr<CItemV2Instance>& instance, bool ignoreHeld, bool ignoreOtherOwner)
{
    if (!ignoreHeld && HasInstance())
        return false;
    if (!ignoreOtherOwner && instance && instance->GetOwner())
        return false;
    return true;
}

bool CItemV2Owner::CanAcceptInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    return CanAccept(instance, false, false);
}

bool CItemV2Owner::IsUsable()
{
    return m_Active && IsVisibleInTree();
}

void CItemV2Owner::MakeRoomFor(const std::shared_ptr<CHierarchyObject>& object)
{
    // Sibling names are unique and a move onto a taken name is refused, yet
    // every item widget bears one name: during a swap the incoming widget
    // meets the outgoing one here.
    std::shared_ptr<CHierarchyObject> namesake = FindChild(object->GetName());
    if (!namesake || namesake == object)
        return;
    // The map's counter is the text after the last "_": start one of our own.
    object->SetName(CHierarchy::MakeUniqueName([this](const std::string& name) { return HasChildNamed(name); },
                                               object->GetName() + "_0"));
}

bool CItemV2Owner::Take(const std::shared_ptr<CItemV2Instance>& instance, bool fly)
{
    // Nothing to hold: an empty instance is refused rather than recorded.
    if (!instance || !CanAcceptInstance(instance))
        return false;
    std::shared_ptr<CItemV2Owner> self = SelfAs<CItemV2Owner>();
    MakeRoomFor(instance);
    instance->SetParent(self, false);
    instance->SetOwner(self);
    m_ItemInstance = reference_ptr<CItemV2Instance>(instance);
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(true);
    if (widget)
        m_ItemWidget = reference_ptr<CItemV2Widget>(widget);
    else
        m_ItemWidget.Reset();
    if (widget) {
        widget->SetScale({1.0f, 1.0f});
        widget->SetWidth(GetWidth());
        widget->SetHeight(GetHeight());
        MakeRoomFor(widget);
        widget->SetParent(self, true);
        if (fly)
            widget->FlyToOwner();
        else
            FitWidget(widget);
        widget->SetAllowClick(true);
        widget->SetAllowDrag(false);
        widget->SetAllowGrab(false);
    }
    return true;
}

bool CItemV2Owner::TransferTo(const std::shared_ptr<CItemV2Instance>& instance,
                              const std::shared_ptr<CItemV2Owner>& target, bool fly, bool allowSwap)
{
    if (!instance || GetItemInstance() != instance || !target)
        return false;
    if (target->HasInstance() && !allowSwap)
        return false;
    if (!target->CanAccept(instance, true, true))
        return false;
    m_ItemInstance.Reset();
    m_ItemWidget.Reset();
    instance->SetOwner(nullptr);
    if (std::shared_ptr<CItemV2Instance> theirs = target->GetItemInstance())
        target->TransferTo(theirs, SelfAs<CItemV2Owner>(), fly, false);
    // The hand-over counts as done whatever the target's take answers.
    target->Take(instance, fly);
    return true;
}

bool CItemV2Owner::SendToInventory(bool fly)
{
    std::shared_ptr<CItemV2Instance> instance = GetItemInstance();
    if (!instance)
        return false;
    std::shared_ptr<CItemV2Inventory> inventory = instance->FindInventory();
    return inventory && inventory->AddInstance(instance, fly);
}

bool CItemV2Owner::IsInOpenZoom()
{
    return IsInActiveOpenZoom(*this);
}

void CItemV2Owner::SetActive(bool active)
{
    m_Active = active;
}

std::shared_ptr<CItemV2Instance> CItemV2Owner::GetItemInstance()
{
    return m_ItemInstance.Get();
}

std::shared_ptr<CItemV2Widget> CItemV2Owner::GetItemWidget()
{
    return m_ItemWidget.Get();
}

std::shared_ptr<CItemV2Def> CItemV2Owner::GetDefinition()
{
    std::shared_ptr<CItemV2Instance> instance = GetItemInstance();
    return instance ? instance->GetItemDefinition() : nullptr;
}

bool CItemV2Owner::HasInstance()
{
    return static_cast<bool>(GetItemInstance());
}

} // namespace Kelvo
