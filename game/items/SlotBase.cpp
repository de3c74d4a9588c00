#include "game/items/SlotBase.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "game/items/InventoryBase.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSlotBase, 0)

bool CSlotBase::DeclareClass(CClassDeclaration<CSlotBase>& c)
{
    using C = CSlotBase;
    c.Field<&C::m_DisplayPanel>("m_DisplayPanel").Flags(FIELD_FLAG_MARKED);
    return true;
}

CSlotBase::CSlotBase() = default;

CSlotBase::~CSlotBase() = default;

std::shared_ptr<CPanel> CSlotBase::GetDisplayPanel()
{
    return m_DisplayPanel.Get();
}

void CSlotBase::SetDisplayImage(const std::string& textureName)
{
    std::shared_ptr<CPanel> panel = GetDisplayPanel();
    if (!panel)
        return;
    if (textureName.empty()) {
        panel->SetVisible(false);
        panel->SetTextureName(std::string());
        return;
    }
    panel->SetTextureName(textureName);
    panel->ResizeToTexture();
    panel->SetVisible(true);
    panel->SetPivot({panel->GetWidth() / 2.0f, panel->GetHeight() / 2.0f});
    panel->SetPosition({0.0f, 0.0f});
}

void CSlotBase::OnHierarchyActivated()
{
    CMovablePanel::OnHierarchyActivated();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy() || GetDisplayPanel())
        return;
    std::shared_ptr<CPanel> panel = MakeItemDisplayPanel(*this, kDisplayPanelName);
    if (!panel)
        return;
    m_DisplayPanel = reference_ptr<CPanel>(panel);
    panel->SetPivot({GetWidth() / 2.0f, GetHeight() / 2.0f});
    panel->SetPosition({0.0f, 0.0f});
}

std::shared_ptr<CPanel> MakeItemDisplayPanel(CHierarchyObject2D& owner, const char* name)
{
    std::shared_ptr<IHierarchy> map = owner.GetHierarchy();
    auto panel = map ? std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx(name, "CPanel", owner.GetSelf()))
                     : nullptr;
    if (!panel)
        return nullptr;
    panel->SetWidth(owner.GetWidth());
    panel->SetHeight(owner.GetHeight());
    panel->SetNoInput(true);
    // Through the property, so the panel's picture takes the mode.
    if (std::shared_ptr<IProperty> blend = panel->FindProperty("Alpha Blend Mode", "Graphics"))
        blend->SetInt(1);
    return panel;
}

void CSlotBase::LeaveOwner()
{
    if (std::shared_ptr<CInventoryBase> owner = m_Owner.lock())
        owner->RemoveSlot(SelfAs<CSlotBase>());
    m_Owner.reset();
}

void CSlotBase::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    LeaveOwner();
    CMovablePanel::SetParent(parent);
    for (std::shared_ptr<CHierarchyObject> above = parent; above; above = above->GetParent()) {
        if (auto bar = std::dynamic_pointer_cast<CInventoryBase>(above)) {
            m_Owner = bar;
            bar->AddSlot(SelfAs<CSlotBase>());
            return;
        }
    }
}

void CSlotBase::Destroy()
{
    // A removed slot must not stay in its bar's strip.
    LeaveOwner();
    m_DisplayPanel.Reset();
    CMovablePanel::Destroy();
}

} // namespace Kelvo
