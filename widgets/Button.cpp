#include "widgets/Button.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/LineBreaking.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CButton, 0)

namespace {

// Maps name this file for a down image they never drew; it counts as none.
constexpr const char* kPlaceholderDown = "button_down.png";
constexpr int32_t kCursorPriority = 3;
// The name of cursor id 0, which the cursor service shows when nobody asks.
constexpr const char* kDefaultCursorName = "Default";
// Frames the down image holds after a touch press began, however short the press.
constexpr uint8_t kPressFrames = 2;

float AlignFactor(int32_t align, int32_t start, int32_t end)
{
    if (align == start)
        return 0.0f;
    if (align == end)
        return 1.0f;
    return 0.5f;
}

} // namespace

bool CButton::DeclareClass(CClassDeclaration<CButton>& c)
{
    using C = CButton;
    c.Group("Graphics");
    c.Field<&C::m_FontName>("Font Name")
        .EditAs(FIELD_FLAG_FONT_NAME)
        .Describe("Specifies font name to use for rendering, as defined in the font script.");
    c.Field<&C::m_Caption>("Caption")
        .EditAs(FIELD_FLAG_STRING_14)
        .Describe("Select a key from the dictionary to allow this object to display localized text.");
    c.Field<&C::m_HorizontalAlign>("Horizontal Align")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select desired horizontal alignment from the drop-down list.");
    c.Field<&C::m_VerticalAlign>("Vertical Align")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select desired vertical alignment from the drop-down list.");
    c.Field<&C::m_TextColor>("Text Color")
        .Describe("Select the color value for the text on the button from the pallete or edit the primaries directly.");
    c.Field<&C::m_BlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_ImageColor>("Image Color")
        .Describe("The color value which the texture pixels will be multiplied by. White skips multiplication.");
    c.Field<&C::m_TextureUp>("Texture Name (up)")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for this button when not receiving input.");
    c.Field<&C::m_TextureDown>("Texture Name (down)")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for this button when pressed. If omitted, the "
                  "texture (over) will be used.");
    c.Field<&C::m_TextureOver>("Texture Name (over)")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for this button when a pointer is over it.");
    c.Field<&C::m_CursorContextText>("Cursor Context Text").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_CursorContextColor>("Cursor Context Color");
    c.Field<&C::m_CursorContextBackground>("Cursor Context Background Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_Cursor>("Cursor");
    c.Field<&C::m_CaptionOffset>("Caption offset");
    c.Group("Logic");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_MECHANICS_SOUNDS>("Plays mechanics sounds");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_PRESSED>("Pressed").Describe(
        "This flag specifies whether the button is pressed.");
    c.Group("");
    c.EventField("OnMouseEnter");
    c.EventField("OnMouseLeave");
    return true;
}

CButton::CButton() : m_Cursor(kDefaultCursorName) {}

CButton::~CButton() = default;

void CButton::SetCaption(const std::string& key)
{
    if (std::shared_ptr<IProperty> property = FindProperty("Caption", "Graphics"))
        property->SetString(key);
}

// --- Images ---

void CButton::SelectStateTexture()
{
    std::shared_ptr<IGfxImage2D> over = m_OverImage;
    std::shared_ptr<IGfxImage2D> down = m_TextureDown == kPlaceholderDown ? nullptr : m_DownImage;
    if (!over)
        over = m_UpImage;
    if (!down)
        down = over;

    std::shared_ptr<IGfxImage2D> chosen;
    if (m_PressCountdown > 0)
        chosen = down;
    else if (IsPressedLook())
        chosen = m_Hovered ? down : m_UpImage;
    else
        chosen = m_Hovered ? over : m_UpImage;
    ShowStateImage(chosen, false);
    ShowCaptionByVisibility();
}

void CButton::ShowCaptionByVisibility()
{
    if (m_CaptionText)
        m_CaptionText->SetVisible(IsVisibleInTree());
}

std::array<std::shared_ptr<IGfxImage2D>*, 3> CButton::StateImages()
{
    return {&m_UpImage, &m_OverImage, &m_DownImage};
}

void CButton::ShowStateImage(const std::shared_ptr<IGfxImage2D>& image, bool noFallback)
{
    std::shared_ptr<IGfxImage2D> shown = image;
    if (!shown && !noFallback)
        shown = m_UpImage ? m_UpImage : (m_OverImage ? m_OverImage : m_DownImage);
    for (const auto* each : StateImages())
        if (*each && *each != shown)
            (*each)->SetVisible(false);
    if (shown)
        shown->SetVisible(IsVisibleInTree());
}

void CButton::ApplyStateTexture(std::shared_ptr<IGfxImage2D>& image, const std::string& fileName)
{
    // A removed image may have been the one shown.
    if (ApplyWidgetImage(*this, image, fileName, m_BlendMode, m_ImageColor * GetGlobalColor()))
        SelectStateTexture();
}

void CButton::SetAllTextures(const std::string& fileName)
{
    m_TextureUp = fileName;
    m_TextureOver = fileName;
    m_TextureDown = fileName;
    ApplyStateTexture(m_UpImage, m_TextureUp);
    ApplyStateTexture(m_OverImage, m_TextureOver);
    ApplyStateTexture(m_DownImage, m_TextureDown);
}

void CButton::ScaleStateImages()
{
    for (const auto* each : StateImages())
        if (*each)
            (*each)->SetScale(m_Width, m_Height);
}

void CButton::ApplyImageColors()
{
    const color tint = m_ImageColor * GetGlobalColor();
    for (const auto* each : StateImages())
        if (*each)
            (*each)->SetColor(tint);
}

void CButton::ApplyCaptionColor()
{
    if (m_CaptionText)
        m_CaptionText->SetColor(m_TextColor * GetGlobalColor());
}

std::string CButton::LocalisedCaption() const
{
    return DictionaryText(m_Caption);
}

void CButton::ApplyAppearance()
{
    ApplyStateTexture(m_UpImage, m_TextureUp);
    ApplyStateTexture(m_DownImage, m_TextureDown);
    ApplyStateTexture(m_OverImage, m_TextureOver);
    if (m_CaptionText) {
        m_CaptionText->SetFont(m_FontName);
        ApplyCaptionColor();
        m_CaptionText->SetRenderOrder(GetRenderIndex() + 1);
        m_CaptionText->SetText(LocalisedCaption());
    }
    SelectStateTexture();
}

void CButton::LayoutCaption()
{
    m_LayoutNeeded = false;
    if (!m_CaptionText)
        return;
    const float fx = AlignFactor(m_HorizontalAlign, HALIGN_LEFT, HALIGN_RIGHT);
    const float fy = AlignFactor(m_VerticalAlign, VALIGN_TOP, VALIGN_BOTTOM);
    const auto x = static_cast<int32_t>(fx * (m_Width - m_CaptionText->GetTextWidth()) + m_CaptionOffset.x + 0.5f);
    const auto y = static_cast<int32_t>(fy * (m_Height - m_CaptionText->GetFontHeight()) + m_CaptionOffset.y + 0.5f);
    matrix4 place = matrix4::Identity();
    place.m[3][0] = static_cast<float>(x);
    place.m[3][1] = static_cast<float>(y);
    m_CaptionText->SetTransform(place);
}

// --- Life cycle ---

void CButton::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CWidget::SetHierarchy(hierarchy);
    if (!m_CaptionText)
        m_CaptionText = CreateText2D();
    RequestMechanicsSound("Button_Click");
    RequestMechanicsSound("Button_Over");
}

void CButton::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        ApplyAppearance();
}

void CButton::OnLoad()
{
    CWidget::OnLoad();
    ApplyAppearance();
}

void CButton::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_PressCountdown > 0 && --m_PressCountdown == 0)
        SelectStateTexture();
    if (m_LayoutNeeded)
        LayoutCaption();
}

void CButton::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CButton;
    if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_PRESSED>(field)) {
        Reselect();
    } else if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        ScaleStateImages();
        LayoutCaption();
    } else if (IsField<&C::m_FontName>(field)) {
        if (m_CaptionText)
            m_CaptionText->SetFont(m_FontName);
        LayoutCaption();
    } else if (IsField<&C::m_Caption>(field)) {
        if (m_CaptionText)
            m_CaptionText->SetText(LocalisedCaption());
        LayoutCaption();
    } else if (IsField<&C::m_HorizontalAlign>(field) || IsField<&C::m_VerticalAlign>(field)) {
        LayoutCaption();
    } else if (IsField<&C::m_CaptionOffset>(field)) {
        LayoutCaption();
    } else if (IsField<&C::m_BlendMode>(field)) {
        for (const auto* each : StateImages())
            if (*each)
                (*each)->SetBlendMode(m_BlendMode);
    } else if (IsField<&C::m_TextColor>(field)) {
        ApplyCaptionColor();
    } else if (IsField<&C::m_ImageColor>(field)) {
        ApplyImageColors();
    } else if (IsField<&C::m_TextureUp>(field)) {
        ApplyStateTexture(m_UpImage, m_TextureUp);
    } else if (IsField<&C::m_TextureDown>(field)) {
        ApplyStateTexture(m_DownImage, m_TextureDown);
    } else if (IsField<&C::m_TextureOver>(field)) {
        ApplyStateTexture(m_OverImage, m_TextureOver);
    }
}

void CButton::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    SelectStateTexture();
}

void CButton::RenumberGfxObjects(bool changed)
{
    CWidget::RenumberGfxObjects(changed);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (m_CaptionText && renderer)
        m_CaptionText->SetRenderOrder(renderer->NextObjectId());
}

void CButton::ApplyColorToGfxObjects()
{
    CWidget::ApplyColorToGfxObjects();
    ApplyImageColors();
    ApplyCaptionColor();
}

void CButton::RefreshAppearance()
{
    CWidget::RefreshAppearance();
    if (m_CaptionText)
        m_CaptionText->SetText(LocalisedCaption());
}

void CButton::CollectFontTexts(FontTextList& texts)
{
    CWidget::CollectFontTexts(texts);
    std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay();
    if (!display)
        return;
    std::string font = display->GetCursorContextFont();
    if (!font.empty())
        texts.emplace_back(font, m_CursorContextText);
}

// --- Input ---

void CButton::Reselect()
{
    m_LayoutNeeded = true;
    SelectStateTexture();
}

void CButton::SetPressedLook(bool on)
{
    if (on)
        m_ObjectFlags |= OBJECT_FLAG_PRESSED;
    else
        m_ObjectFlags &= ~static_cast<uint32_t>(OBJECT_FLAG_PRESSED);
}

bool CButton::UsesOwnCursor() const
{
    return m_Cursor != kDefaultCursorName;
}

void CButton::ShowCursorContext()
{
    std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay();
    if (display && !m_CursorContextText.empty())
        display->ShowCursorContext(m_CursorContextText, m_CursorContextColor, m_CursorContextBackground);
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    if (cursor && UsesOwnCursor())
        cursor->SetCursor(kCursorPriority, m_Cursor);
}

void CButton::HideCursorContext()
{
    std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay();
    if (display && !m_CursorContextText.empty())
        display->HideCursorContext();
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    if (cursor && UsesOwnCursor())
        cursor->SetCursor(kCursorPriority, "");
}

void CButton::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    m_Hovered = true;
    Reselect();
    ShowCursorContext();
    if (IsPlayingSounds())
        PlayMechanicsSound("Button_Over");
    FireActionList("OnMouseEnter");
}

void CButton::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    SetPressedLook(false);
    m_Hovered = false;
    Reselect();
    HideCursorContext();
    FireActionList("OnMouseLeave");
}

void CButton::OnMouseButtonDown(int32_t keyCode)
{
    CWidget::OnMouseButtonDown(keyCode);
    if (keyCode == kLeftButton && m_Hovered) {
        SetPressedLook(true);
        Reselect();
    }
}

void CButton::OnMouseButtonUp(int32_t keyCode)
{
    CWidget::OnMouseButtonUp(keyCode);
    if (keyCode == kLeftButton) {
        SetPressedLook(false);
        Reselect();
    }
}

void CButton::OnClick(int32_t kind, const vec2& position)
{
    // Touches reach the button as press gestures instead.
    if (kind == CLICK_TOUCH)
        return;
    CWidget::OnClick(kind, position);
    if (kind == CLICK_LEFT && IsPlayingSounds())
        PlayMechanicsSound("Button_Click");
}

void CButton::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_TAP);
    kinds.insert(GESTURE_PRESS);
}

void CButton::HandleGestureStart(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    SetPressedLook(true);
    m_Hovered = true;
    m_PressCountdown = kPressFrames;
    Reselect();
}

void CButton::HandleGestureEnd(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    SetPressedLook(false);
    m_Hovered = false;
    Reselect();
    OnClick(CLICK_LEFT, info.position);
}

void CButton::HandleGestureCancel(SGestureEventInfo& info)
{
    if (!IsTouchPress(info))
        return;
    SetPressedLook(false);
    m_Hovered = false;
    Reselect();
}

} // namespace Kelvo
