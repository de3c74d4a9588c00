#include "game/items2/ItemV2Pickup.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Appearance.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Widget.h"
#include "graphics/interface/IGfxObject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Pickup, 0)

bool CItemV2Pickup::DeclareClass(CClassDeclaration<CItemV2Pickup>& c)
{
    using C = CItemV2Pickup;
    c.Field<&C::m_TextureName>("Texture Name").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kItemImageFileFilter);
    c.Field<&C::m_Definition>("Definition");
    c.Field<&C::m_PickupsCount>("Pickups Count");
    c.Field<&C::m_ShowItem>("Show Item");
    c.Field<&C::m_AutoFadeOut>("Auto Fade Out");
    c.EventField("OnPick");
    return true;
}

CItemV2Pickup::CItemV2Pickup() = default;

CItemV2Pickup::~CItemV2Pickup() = default;

void CItemV2Pickup::OnHierarchyActivated()
{
    CItemV2Owner::OnHierarchyActivated();
    PrepareInstance();
}

void CItemV2Pickup::PreloadResources(bool fromFile)
{
    CItemV2Owner::PreloadResources(fromFile);
    RemakeItemPicture(*this, m_Image, m_TextureName);
}

void CItemV2Pickup::OnLoad()
{
    CItemV2Owner::OnLoad();
    RefitItemPicture(*this, m_Image, m_TextureName);
}

void CItemV2Pickup::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CItemV2Owner::OnPropertyChanged(field);
    if (!m_Image)
        return;
    using C = CItemV2Pickup;
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        m_Image->SetScale(GetWidth(), GetHeight());
    } else if (IsField<&C::m_TextureName>(field)) {
        m_Image->SetImage(m_TextureName);
        ShowImage();
    }
}

void CItemV2Pickup::OnVisibilityChanged()
{
    CItemV2Owner::OnVisibilityChanged();
    if (m_Image)
        ShowImage();
}

void CItemV2Pickup::ShowImage()
{
    m_Image->SetVisible(IsVisibleInTree() && !m_TextureName.empty());
}

bool CItemV2Pickup::IsUsable()
{
    std::shared_ptr<CItemV2Instance> instance = GetItemInstance();
    return IsActive() && IsVisibleInTree() && instance && instance->CanBePicked();
}

bool CItemV2Pickup::Pick()
{
    if (!CanPick())
        return false;
    FireActionList("OnPick");
    return SendToInventory(false);
}

bool CItemV2Pickup::SendToInventory(bool fly)
{
    if (!CItemV2Owner::SendToInventory(fly))
        return false;
    Refill();
    return true;
}

void CItemV2Pickup::Refill()
{
    if (GetItemInstance())
        return;
    if (m_PickupsCount == 0) {
        if (m_AutoFadeOut) {
            // Off before the fade: its end restores the state it began with.
            SetEnabled(false);
            FadeOut(kFadeOutSeconds);
        }
        return;
    }
    std::shared_ptr<CItemV2Def> definition = m_Definition.Get();
    std::shared_ptr<CItemV2Instance> instance = definition ? definition->CreateInstance() : nullptr;
    if (!instance)
        return;
    if (!Take(instance, false)) {
        // No ownerless instance is left behind.
        if (std::shared_ptr<IHierarchy> map = instance->GetHierarchy())
            map->RemoveObject(instance);
        return;
    }
    if (std::shared_ptr<CItemV2Widget> widget = GetItemWidget(); widget && !m_ShowItem)
        widget->SetAppearanceVisible(false);
    if (m_PickupsCount > 0)
        --m_PickupsCount;
}

std::shared_ptr<CItemV2Def> CItemV2Pickup::GetDefinition()
{
    return m_Definition.Get();
}

} // namespace Kelvo
