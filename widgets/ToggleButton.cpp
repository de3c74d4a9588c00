#include "widgets/ToggleButton.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "widgets/RadioGroup.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CToggleButton, 0)

bool CToggleButton::DeclareClass(CClassDeclaration<CToggleButton>& c)
{
    using C = CToggleButton;
    c.Field<&C::m_Toggled>("Toggled").Describe("Flag, wheter the button should be toggled");
    c.EventField("OnPressedIn");
    c.EventField("OnPressedOut");
    c.Trigger("OnButtonToggled");
    c.Trigger<void(bool)>("OnCheckboxToggled");
    return true;
}

CToggleButton::CToggleButton() = default;

CToggleButton::~CToggleButton()
{
    m_RadioGroup.reset();
}

void CToggleButton::RaiseToggled(bool on)
{
    FireTrigger("OnButtonToggled");
    bool state = on;
    FireEventWithArgument("OnCheckboxToggled", &state);
    FireActionList(on ? "OnPressedIn" : "OnPressedOut");
}

void CToggleButton::PressIn()
{
    if (m_Toggled)
        return;
    PressInSilent();
    RaiseToggled(true);
}

void CToggleButton::PressOut()
{
    if (!m_Toggled)
        return;
    PressOutSilent();
    RaiseToggled(false);
}

void CToggleButton::SetToggled(bool on)
{
    if (on)
        PressIn();
    else
        PressOut();
}

void CToggleButton::Toggle()
{
    SetToggled(!m_Toggled);
}

void CToggleButton::SetToggledSilent(bool on)
{
    if (on)
        PressInSilent();
    else
        PressOutSilent();
}

void CToggleButton::ToggleSilent()
{
    SetToggledSilent(!m_Toggled);
}

void CToggleButton::PressInSilent()
{
    SetPressedLook(true);
    m_Toggled = true;
    Reselect();
}

void CToggleButton::PressOutSilent()
{
    SetPressedLook(false);
    m_Toggled = false;
    Reselect();
}

void CToggleButton::SelectStateTexture()
{
    std::shared_ptr<IGfxImage2D> chosen;
    if (m_Toggled)
        chosen = GetDownImage();
    else if (IsHovered())
        chosen = IsPressedLook() ? GetDownImage() : GetOverImage();
    else
        chosen = GetUpImage();
    ShowStateImage(chosen, false);
    ShowCaptionByVisibility();
}

void CToggleButton::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CButton::OnPropertyChanged(field);
    if (!IsField<&CToggleButton::m_Toggled>(field))
        return;
    // Only the editor shows a changed field at once; running maps wait for the next state change.
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->IsEditorHierarchy())
        return;
    SetPressedLook(m_Toggled);
    SetHovered(m_Toggled);
    Reselect();
}

void CToggleButton::OnMouseButtonDown(int32_t keyCode)
{
    CWidget::OnMouseButtonDown(keyCode);
    if (keyCode != kLeftButton)
        return;
    if (IsHovered()) {
        SetPressedLook(true);
        Reselect();
    }
    Activate();
}

void CToggleButton::HandleGestureEnd(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    SetPressedLook(false);
    SetHovered(false);
    Reselect();
    CButton::OnClick(CLICK_LEFT, info.position);
    Activate();
}

void CToggleButton::Activate()
{
    std::shared_ptr<CRadioGroup> group = m_RadioGroup.lock();
    if (!group)
        Toggle();
    else if (!m_Toggled)
        group->Select(SelfAs<CToggleButton>());
}

} // namespace Kelvo
