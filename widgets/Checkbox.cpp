#include "widgets/Checkbox.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCheckbox, 0)

bool CCheckbox::DeclareClass(CClassDeclaration<CCheckbox>& c)
{
    using C = CCheckbox;
    c.Field<&C::m_BlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_Checked>("Checked");
    c.Field<&C::m_BackgroundDisabledTexture>("Bkg Disabled Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BackgroundEnabledTexture>("Bkg Enabled Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_HighlightTexture>("Over Or Press Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_MarkDisabledTexture>("Mark Disabled Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_MarkEnabledTexture>("Mark Enabled Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.EventField("OnCheck");
    c.EventField("OnUncheck");
    c.Trigger("OnCheck");
    c.Trigger("OnUncheck");
    c.Trigger<void(bool)>("OnCheckboxToggled");
    return true;
}

CCheckbox::CCheckbox() = default;

CCheckbox::~CCheckbox() = default;

void CCheckbox::RaiseChanged(bool on)
{
    const char* event = on ? "OnCheck" : "OnUncheck";
    FireActionList(event);
    FireTrigger(event);
    bool state = on;
    FireEventWithArgument("OnCheckboxToggled", &state);
}

void CCheckbox::Check()
{
    if (m_Checked)
        return;
    // The other boxes raise their events first.
    if (std::shared_ptr<CRadioGroup> group = m_RadioGroup.lock())
        group->UncheckOthers(*this);
    m_Checked = true;
    UpdateImages();
    RaiseChanged(true);
}

void CCheckbox::Uncheck()
{
    if (!m_Checked)
        return;
    m_Checked = false;
    UpdateImages();
    RaiseChanged(false);
}

void CCheckbox::Toggle()
{
    if (!m_Checked)
        Check();
    else if (m_RadioGroup.expired())
        Uncheck();
}

void CCheckbox::SetChecked(bool on)
{
    m_Checked = on;
    UpdateImages();
}

void CCheckbox::ApplyTexture(std::shared_ptr<IGfxImage2D>& image, const std::string& fileName)
{
    ApplyWidgetImage(*this, image, fileName, m_BlendMode, GetGlobalColor());
}

std::array<std::shared_ptr<IGfxImage2D>*, 5> CCheckbox::Images()
{
    return {&m_BackgroundDisabled, &m_BackgroundEnabled, &m_Highlight, &m_MarkDisabled, &m_MarkEnabled};
}

void CCheckbox::ApplyAllTextures()
{
    ApplyTexture(m_BackgroundDisabled, m_BackgroundDisabledTexture);
    ApplyTexture(m_BackgroundEnabled, m_BackgroundEnabledTexture);
    ApplyTexture(m_Highlight, m_HighlightTexture);
    ApplyTexture(m_MarkDisabled, m_MarkDisabledTexture);
    ApplyTexture(m_MarkEnabled, m_MarkEnabledTexture);
}

void CCheckbox::UpdateImages()
{
    const bool visible = IsVisibleInTree();
    const bool enabled = (m_ObjectFlags & OBJECT_FLAG_ENABLED) != 0;
    const std::pair<std::shared_ptr<IGfxImage2D>*, bool> rules[] = {
        {&m_BackgroundDisabled, visible && !enabled},
        {&m_BackgroundEnabled, visible && enabled},
        {&m_Highlight, visible && enabled && (m_Hovered || m_Pressed)},
        {&m_MarkDisabled, visible && !enabled && m_Checked},
        {&m_MarkEnabled, visible && enabled && m_Checked},
    };
    for (const auto& [image, shown] : rules)
        if (*image)
            (*image)->SetVisible(shown);
}

void CCheckbox::Destroy()
{
    for (auto* image : Images())
        image->reset();
    CWidget::Destroy();
}

void CCheckbox::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (fromFile)
        return;
    ApplyAllTextures();
    UpdateImages();
}

void CCheckbox::OnLoad()
{
    CWidget::OnLoad();
    ApplyAllTextures();
    UpdateImages();
}

void CCheckbox::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CCheckbox;
    if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_ENABLED>(field) ||
        IsField<&C::m_ObjectFlags, OBJECT_FLAG_VISIBLE>(field)) {
        if ((m_ObjectFlags & OBJECT_FLAG_ENABLED) == 0 || !IsVisibleInTree())
            m_Hovered = m_Pressed = false;
        UpdateImages();
    } else if (IsField<&C::m_Checked>(field)) {
        UpdateImages();
    } else if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        for (const auto* image : Images())
            if (*image)
                (*image)->SetScale(m_Width, m_Height);
    } else if (IsField<&C::m_BlendMode>(field)) {
        for (const auto* image : Images())
            if (*image)
                (*image)->SetBlendMode(m_BlendMode);
    } else if (IsField<&C::m_BackgroundDisabledTexture>(field) || IsField<&C::m_BackgroundEnabledTexture>(field) ||
               IsField<&C::m_HighlightTexture>(field) || IsField<&C::m_MarkDisabledTexture>(field) ||
               IsField<&C::m_MarkEnabledTexture>(field)) {
        // Running maps take a changed picture at their next load.
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        if (map && map->IsEditorHierarchy()) {
            ApplyAllTextures();
            UpdateImages();
        }
    }
}

void CCheckbox::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    UpdateImages();
}

void CCheckbox::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    m_Hovered = true;
    UpdateImages();
}

void CCheckbox::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    m_Hovered = false;
    UpdateImages();
}

void CCheckbox::OnMouseButtonDown(int32_t keyCode)
{
    CWidget::OnMouseButtonDown(keyCode);
    m_Pressed = true;
    UpdateImages();
}

void CCheckbox::OnMouseButtonUp(int32_t keyCode)
{
    CWidget::OnMouseButtonUp(keyCode);
    m_Pressed = false;
    UpdateImages();
}

void CCheckbox::OnClick(int32_t kind, const vec2& position)
{
    CWidget::OnClick(kind, position);
    if (kind == CLICK_LEFT)
        Toggle();
    UpdateImages();
}

void CCheckbox::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds = {GESTURE_PRESS};
}

void CCheckbox::HandleGestureStart(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    m_Pressed = true;
    UpdateImages();
}

void CCheckbox::HandleGestureEnd(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    m_Pressed = false;
    Toggle();
    UpdateImages();
}

void CCheckbox::HandleGestureCancel(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    m_Pressed = false;
    UpdateImages();
}

} // namespace Kelvo
