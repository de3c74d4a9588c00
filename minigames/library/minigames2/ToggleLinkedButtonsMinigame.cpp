#include "minigames/library/minigames2/ToggleLinkedButtonsMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

// ---- the minigame ----

KELVO_REGISTER_CLASS(CToggleLinkedButtonsMinigame, 0)

bool CToggleLinkedButtonsMinigame::DeclareClass(CClassDeclaration<CToggleLinkedButtonsMinigame>&)
{
    return true;
}

CToggleLinkedButtonsMinigame::~CToggleLinkedButtonsMinigame() = default;

void CToggleLinkedButtonsMinigame::CollectButtons(std::vector<std::weak_ptr<CLinkedToggleButton>>& buttons)
{
    std::vector<std::shared_ptr<CLinkedToggleButton>> found;
    CollectDescendants(found);
    buttons.insert(buttons.end(), found.begin(), found.end());
}

void CToggleLinkedButtonsMinigame::InitMinigame()
{
    CollectButtons(m_Buttons);
}

void CToggleLinkedButtonsMinigame::CheckWin()
{
    for (const auto& entry : m_Buttons) {
        std::shared_ptr<CLinkedToggleButton> button = entry.lock();
        if (button && !button->IsToggled())
            return;
    }
    FinishMinigame();
}

void CToggleLinkedButtonsMinigame::PerformSkip()
{
    for (const auto& entry : m_Buttons)
        if (std::shared_ptr<CLinkedToggleButton> button = entry.lock())
            button->SetToggled(true);
    FinishMinigame();
}

void CToggleLinkedButtonsMinigame::Destroy()
{
    m_Buttons.clear();
    CBaseMinigame::Destroy();
}

// ---- the button ----

KELVO_REGISTER_CLASS(CLinkedToggleButton, 0)

bool CLinkedToggleButton::DeclareClass(CClassDeclaration<CLinkedToggleButton>& c)
{
    using C = CLinkedToggleButton;
    c.Field<&C::m_Toggled>("Toggled").Describe("Flag, whether the button should be toggled");
    c.Field<&C::m_ConnectedButtons>("Connected buttons");
    return true;
}

CLinkedToggleButton::~CLinkedToggleButton()
{
    m_ConnectedButtons.clear();
}

std::shared_ptr<CToggleLinkedButtonsMinigame> CLinkedToggleButton::GetMinigame()
{
    if (std::shared_ptr<CToggleLinkedButtonsMinigame> kept = m_Minigame.lock())
        return kept;
    for (std::shared_ptr<CHierarchyObject> up = GetParent(); up; up = up->GetParent()) {
        if (auto minigame = std::dynamic_pointer_cast<CToggleLinkedButtonsMinigame>(up)) {
            m_Minigame = minigame;
            return minigame;
        }
    }
    return {};
}

void CLinkedToggleButton::SetToggled(bool on)
{
    m_Toggled = on;
    SelectStateTexture();
}

void CLinkedToggleButton::Toggle()
{
    std::shared_ptr<CToggleLinkedButtonsMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive())
        return;
    SetToggled(!m_Toggled);
    // The linked buttons' own links are not followed; a button outside the
    // minigame flips too. Copied: a flip may not change the list, but keep
    // the walk safe anyway.
    const std::vector<reference_ptr<CLinkedToggleButton>> linked = m_ConnectedButtons;
    for (const auto& reference : linked)
        if (std::shared_ptr<CLinkedToggleButton> other = reference.Get())
            other->SetToggled(!other->IsToggled());
    minigame->CheckWin();
}

void CLinkedToggleButton::SelectStateTexture()
{
    // A missing image shows nothing rather than another state's image.
    ShowStateImage(m_Toggled ? GetDownImage() : GetUpImage(), true);
    ShowCaptionByVisibility();
}

void CLinkedToggleButton::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CButton::OnPropertyChanged(field);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (IsField<&CLinkedToggleButton::m_Toggled>(field) && map && map->IsEditorHierarchy())
        SelectStateTexture();
}

void CLinkedToggleButton::OnMouseButtonDown(int32_t keyCode)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CButton::OnMouseButtonDown(keyCode);
    if (keyCode == kLeftButton)
        Toggle();
}

void CLinkedToggleButton::HandleGestureEnd(SGestureEventInfo& info)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CButton::HandleGestureEnd(info);
    if (IsTouchPress(info))
        Toggle();
}

} // namespace Kelvo
