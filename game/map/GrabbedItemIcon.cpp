#include "game/map/GrabbedItemIcon.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items/SlotBase.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Panel.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGrabbedItemIcon, 0)

namespace {

bool HasTouchInput()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input && input->HasTouch();
}

} // namespace

bool CGrabbedItemIcon::DeclareClass(CClassDeclaration<CGrabbedItemIcon>& c)
{
    c.EventField("OnShowIcon");
    c.EventField("OnHideIcon");
    return true;
}

CGrabbedItemIcon::CGrabbedItemIcon() = default;
CGrabbedItemIcon::~CGrabbedItemIcon() = default;

std::shared_ptr<CPanel> CGrabbedItemIcon::IconPanel() const
{
    return std::dynamic_pointer_cast<CPanel>(FindChild("Icon"));
}

void CGrabbedItemIcon::ShowItem(const std::string& texture, const vec2& scale, const std::shared_ptr<CSlotBase>& slot)
{
    if (!HasTouchInput())
        return;
    SetScale(scale);
    if (std::shared_ptr<CPanel> icon = IconPanel()) {
        icon->SetTextureName(texture);
        icon->ResizeToTexture();
        icon->SetPivotInCenter(true);
        icon->SetPosition({0.0f, 0.0f});
    }
    ShowDirect();
    FireActionList("OnShowIcon");
    m_Followed = slot;
}

void CGrabbedItemIcon::HideItem()
{
    if (!HasTouchInput())
        return;
    if (std::shared_ptr<CPanel> icon = IconPanel())
        icon->SetTextureName("");
    Hide();
    FireActionList("OnHideIcon");
    m_Followed.reset();
}

bool CGrabbedItemIcon::IsShown()
{
    return HasTouchInput() && IsVisibleInTree();
}

std::shared_ptr<CHierarchyObject2D> CGrabbedItemIcon::GetIconObject()
{
    return SelfAs<CHierarchyObject2D>();
}

void CGrabbedItemIcon::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CWidget::SetHierarchy(hierarchy);
    if (hierarchy)
        SetGrabbedItemIcon(SelfAs<CGrabbedItemIcon>());
}

void CGrabbedItemIcon::OnLoad()
{
    CWidget::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy())
        return;
    SetNoInput(true);
    Hide();
}

void CGrabbedItemIcon::Update(float seconds)
{
    CWidget::Update(seconds);
    // A destroyed slot leaves the icon where it was last placed.
    if (std::shared_ptr<CHierarchyObject2D> followed = m_Followed.lock())
        SetGlobalPosition(followed->GetGlobalPosition());
}

} // namespace Kelvo
