#include "game/items2/IHOSItemSlot.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/IHOSInventory.h"
#include "game/items2/IHOSItems.h"
#include "game/items2/ItemV2Appearance.h"
#include "widgets/CursorContextDisplay.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CIHOSItemSlot, 0)

bool CIHOSItemSlot::DeclareClass(CClassDeclaration<CIHOSItemSlot>& c)
{
    using C = CIHOSItemSlot;
    c.Field<&C::m_Definition>("Definition").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_HelpAppearance>("Help Appearance").Flags(FIELD_FLAG_MARKED);
    return true;
}

CIHOSItemSlot::CIHOSItemSlot() = default;

CIHOSItemSlot::~CIHOSItemSlot() = default;

void CIHOSItemSlot::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CItemV2InvSlot::OnMouseEnter(sender, position);
    std::shared_ptr<CIHOSItemDef> definition = GetSlotDefinition();
    // The HUD is the display while it exists.
    if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay();
        display && definition && !HasInstance())
        display->ShowCursorContext(definition->GetItemName(), color{1.0f, 1.0f, 1.0f, 1.0f}, "");
}

void CIHOSItemSlot::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CItemV2InvSlot::OnMouseLeave(sender, position);
    if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
        display->HideCursorContext();
}

void CIHOSItemSlot::FitWidget(const std::shared_ptr<CItemV2Widget>& widget)
{
    CItemV2InvSlot::FitWidget(widget);
    DropHelpAppearance();
}

void CIHOSItemSlot::OnInstanceDestroyed(const std::shared_ptr<CItemV2Instance>& instance)
{
    if (!instance || instance != GetItemInstance())
        return;
    m_Definition.Reset();
    ForgetItemWidget();
    // The drop clears the reference once the picture is gone.
    DropHelpAppearance();
    if (auto inventory = std::dynamic_pointer_cast<CIHOSInventory>(instance->FindInventory()))
        inventory->FillSlots();
}

bool CIHOSItemSlot::CanAccept(const std::shared_ptr<CItemV2Instance>& instance, bool ignoreHeld,
                              bool ignoreOtherOwner)
{
    auto item = std::dynamic_pointer_cast<CIHOSItemInstance>(instance);
    std::shared_ptr<CIHOSItemDef> definition = GetSlotDefinition();
    if (!item || !definition || item->GetItemDefinition() != definition)
        return false;
    return CItemV2InvSlot::CanAccept(instance, ignoreHeld, ignoreOtherOwner);
}

bool CIHOSItemSlot::TransferTo(const std::shared_ptr<CItemV2Instance>& instance,
                               const std::shared_ptr<CItemV2Owner>& target, bool fly, bool allowSwap)
{
    if (!CItemV2InvSlot::TransferTo(instance, target, fly, allowSwap))
        return false;
    m_Definition.Reset();
    return true;
}

void CIHOSItemSlot::DropHelpAppearance()
{
    if (std::shared_ptr<CItemV2Appearance> help = m_HelpAppearance.Get())
        if (std::shared_ptr<IHierarchy> map = help->GetHierarchy())
            map->RemoveObject(help);
    m_HelpAppearance.Reset();
}

void CIHOSItemSlot::SetDefinition(const std::shared_ptr<CIHOSItemDef>& definition)
{
    if (definition)
        m_Definition = reference_ptr<CIHOSItemDef>(definition);
    else
        m_Definition.Reset();
    DropHelpAppearance();
    std::shared_ptr<CItemV2Appearance> appearance = definition ? definition->GetAppearance(3) : nullptr;
    std::shared_ptr<IHierarchy> map = appearance ? appearance->GetHierarchy() : nullptr;
    if (!map)
        return;
    auto copy = std::dynamic_pointer_cast<CItemV2Appearance>(map->CloneObject(appearance, GetSelf(), nullptr));
    if (!copy)
        return;
    m_HelpAppearance = reference_ptr<CItemV2Appearance>(copy);
    MoveUnderFreeName(copy, GetSelf(), false);
    copy->SetPosition({0.0f, 0.0f});
    copy->SetVisible(true);
    const float width = copy->GetWidth();
    const float height = copy->GetHeight();
    copy->SetScale({width != 0.0f ? GetWidth() / width : 1.0f, height != 0.0f ? GetHeight() / height : 1.0f});
}

std::shared_ptr<CIHOSItemDef> CIHOSItemSlot::GetSlotDefinition() const
{
    return m_Definition.Get();
}

std::shared_ptr<CItemV2Appearance> CIHOSItemSlot::GetHelpAppearance() const
{
    return m_HelpAppearance.Get();
}

} // namespace Kelvo
