#include "widgets/ScrollBar.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CScrollBar, 0)

namespace {

constexpr int32_t kPlainBlendMode = 1;
constexpr float kNewScrollBarWidth = 17.0f;
constexpr float kNewScrollBarHeight = 100.0f;

bool Contains(const vec2& point, float left, float top, float right, float bottom)
{
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

} // namespace

bool CScrollBar::DeclareClass(CClassDeclaration<CScrollBar>& c)
{
    using C = CScrollBar;
    c.Field<&C::m_MinValue>("Min Value").Describe("This property specifies the the minimum value of the scrollbar.");
    c.Field<&C::m_MaxValue>("Max Value").Describe("This property specifies the the maximum value of the scrollbar.");
    c.Field<&C::m_Step>("Step").Describe("Specifies the distance moved when scrolled.");
    c.Field<&C::m_Value>("Value").Describe("This property specifies the the current value of the scrollbar.");
    c.Field<&C::m_TopArrowHeight>("Top Arrow Height").Describe("This property specifies the height of the top arrow.");
    c.Field<&C::m_BottomArrowHeight>("Bottom Arrow Height")
        .Describe("This property specifies the height of the bottom arrow.");
    c.Field<&C::m_SliderHeight>("Slider Height").Describe("This property specifies the height of the scrollbar slider.");
    c.Field<&C::m_FlipBottomArrow>("Flip Bottom Arrow").Describe("When this flag is set, the bottom arrow will be flipped.");
    c.Field<&C::m_Horizontal>("Horizontal Scrollbar");
    c.Field<&C::m_SliderOverForeground>("Slider Over Foreground");
    c.Field<&C::m_WrapBarUV>("Wrap Bar UV").Describe("Wrap bar UV so graphics \"don't move\" while progress changes.");
    auto image = [&c](auto declaration, const char* text) {
        declaration.EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter).Describe(text);
    };
    image(c.Field<&C::m_TopArrowSource>("Top Arrow Source"),
          "Name of the image file to be used as a texture for the top arrow of the scroll bar.");
    image(c.Field<&C::m_TopArrowOverSource>("Top Arrow Over Source"),
          "Name of the image file to be used as a texture for the top arrow of the scroll bar when hovered.");
    image(c.Field<&C::m_BottomArrowSource>("Bottom Arrow Source"),
          "Name of the image file to be used as a texture for the bottom arrow of the scroll bar.");
    image(c.Field<&C::m_BottomArrowOverSource>("Bottom Arrow Over Source"),
          "Name of the image file to be used as a texture for the bottom arrow of the scroll bar when hovered.");
    image(c.Field<&C::m_SliderSource>("Slider Source"),
          "Name of the image file to be used as a texture for the slider.");
    image(c.Field<&C::m_BackgroundSource>("Background Source"),
          "Name of the image file to be used as a texture for the background of the scroll bar.");
    image(c.Field<&C::m_ForegroundSource>("Foreground Source"),
          "Name of the image file to be used as a texture for the foreground of the scroll bar.");
    c.Field<&C::m_DragEndSound>("Sound on drag end");
    c.Field<&C::m_ArrowOverBlendMode>("Arrow Over Alpha Blend Mode")
        .EditAs(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    image(c.Field<&C::m_BarSource>("Bar Source"), "Name of the image file to be used as a texture for the bar.");
    c.Trigger("On change value");
    return true;
}

CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

const std::string& CScrollBar::SourceOf(EPart part) const
{
    switch (part) {
    case PART_BACKGROUND: return m_BackgroundSource;
    case PART_BAR: return m_BarSource;
    case PART_FIRST_ARROW: return m_TopArrowSource;
    case PART_SECOND_ARROW: return m_BottomArrowSource;
    case PART_FIRST_ARROW_OVER: return m_TopArrowOverSource;
    case PART_SECOND_ARROW_OVER: return m_BottomArrowOverSource;
    case PART_SLIDER: return m_SliderSource;
    default: return m_ForegroundSource;
    }
}

float CScrollBar::GetTravel() const
{
    return GetLength() - m_BottomArrowHeight - m_SliderHeight - m_TopArrowHeight;
}

float CScrollBar::GetFraction() const
{
    const float range = m_MaxValue - m_MinValue;
    return range == 0.0f ? 0.0f : (m_Value - m_MinValue) / range;
}

float CScrollBar::GetSliderPosition() const
{
    // A track with no room keeps the slider at its start.
    return m_TopArrowHeight + (GetTravel() > 0.0f ? GetFraction() * GetTravel() : 0.0f);
}

float CScrollBar::GetAxisMargin() const
{
    return AxisOf(GetActiveAreaOffset());
}

void CScrollBar::WriteFloat(float& member, const std::shared_ptr<CClassField>& field, float value)
{
    if (member == value)
        return;
    member = value;
    NotifyPropertyChanged(field);
}

void CScrollBar::SetValue(float value)
{
    WriteFloat(m_Value, FieldOf<&CScrollBar::m_Value>(), value);
}

void CScrollBar::SetFraction(float fraction)
{
    SetValue(m_MinValue + fraction * (m_MaxValue - m_MinValue));
}

void CScrollBar::SetStep(float step)
{
    WriteFloat(m_Step, FieldOf<&CScrollBar::m_Step>(), step);
}

void CScrollBar::SetRange(float minValue, float maxValue)
{
    WriteFloat(m_MinValue, FieldOf<&CScrollBar::m_MinValue>(), minValue);
    WriteFloat(m_MaxValue, FieldOf<&CScrollBar::m_MaxValue>(), maxValue);
}

void CScrollBar::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_LayoutNeeded)
        UpdateLayout();
}

void CScrollBar::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CWidget::SetHierarchy(hierarchy);
    for (auto& part : m_Parts)
        part = CreateImage2D();
    for (int i = 0; i < PART_COUNT; ++i) {
        if (!m_Parts[i])
            continue;
        const bool over = i == PART_FIRST_ARROW_OVER || i == PART_SECOND_ARROW_OVER;
        m_Parts[i]->SetImage(SourceOf(EPart(i)));
        m_Parts[i]->SetBlendMode(over ? m_ArrowOverBlendMode : kPlainBlendMode);
    }
}

void CScrollBar::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (fromFile)
        return;
    m_Width = kNewScrollBarWidth;
    m_Height = kNewScrollBarHeight;
    ApplyTextures();
}

void CScrollBar::OnLoad()
{
    CWidget::OnLoad();
    ApplyTextures();
}

void CScrollBar::ApplyTextures()
{
    const bool shown = IsVisibleInTree();
    for (EPart part : {PART_FIRST_ARROW, PART_FIRST_ARROW_OVER, PART_SECOND_ARROW, PART_SECOND_ARROW_OVER,
                       PART_SLIDER, PART_BACKGROUND, PART_BAR, PART_FOREGROUND}) {
        const std::shared_ptr<IGfxImage2D>& drawable = m_Parts[part];
        if (!drawable)
            continue;
        drawable->SetImage(SourceOf(part));
        if (part == PART_FIRST_ARROW_OVER || part == PART_SECOND_ARROW_OVER)
            drawable->SetBlendMode(m_ArrowOverBlendMode);
        else
            drawable->SetVisible(shown);
    }
    UpdateArrowHover();
    UpdateDecorVisibility();
}

void CScrollBar::UpdateDecorVisibility()
{
    const bool shown = IsVisibleInTree();
    for (EPart part : {PART_BACKGROUND, PART_FOREGROUND, PART_BAR})
        if (m_Parts[part])
            m_Parts[part]->SetVisible(shown && !SourceOf(part).empty());
}

void CScrollBar::UpdateArrowHover()
{
    const bool shown = IsVisibleInTree();
    if (m_Parts[PART_FIRST_ARROW_OVER])
        m_Parts[PART_FIRST_ARROW_OVER]->SetVisible(m_FirstArrowHovered && !m_TopArrowOverSource.empty() && shown);
    if (m_Parts[PART_SECOND_ARROW_OVER])
        m_Parts[PART_SECOND_ARROW_OVER]->SetVisible(m_SecondArrowHovered && !m_BottomArrowOverSource.empty() &&
                                                    shown);
}

void CScrollBar::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    const bool shown = IsVisibleInTree();
    for (EPart part : {PART_BACKGROUND, PART_FIRST_ARROW, PART_SECOND_ARROW, PART_SLIDER, PART_BAR, PART_FOREGROUND})
        if (m_Parts[part])
            m_Parts[part]->SetVisible(shown);
    UpdateArrowHover();
    UpdateDecorVisibility();
}

void CScrollBar::RenumberGfxObjects(bool changed)
{
    CWidget::RenumberGfxObjects(changed);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (m_Parts[PART_BACKGROUND])
        m_Parts[PART_BACKGROUND]->SetRenderOrder(GetRenderIndex());
    if (!renderer)
        return;
    auto number = [&](EPart part) {
        if (m_Parts[part])
            m_Parts[part]->SetRenderOrder(renderer->NextObjectId());
    };
    for (EPart part : {PART_BAR, PART_FIRST_ARROW, PART_FIRST_ARROW_OVER, PART_SECOND_ARROW, PART_SECOND_ARROW_OVER})
        number(part);
    if (!m_SliderOverForeground)
        number(PART_SLIDER);
    number(PART_FOREGROUND);
    if (m_SliderOverForeground)
        number(PART_SLIDER);
}

void CScrollBar::UpdateLayout()
{
    m_LayoutNeeded = false;
    if (std::any_of(m_Parts.begin(), m_Parts.end(), [](const auto& part) { return !part; }))
        return;
    const float width = GetWidth();
    const float height = GetHeight();
    const float fraction = GetFraction();
    const float travel = std::max(GetTravel(), 0.0f);
    const float barLength = m_SliderHeight * 0.5f + fraction * travel;
    // Sizes along the axis, turned into (width, height) by the bar's direction.
    auto size = [&](EPart part, float along) {
        if (m_Horizontal)
            m_Parts[part]->SetScale(along, height);
        else
            m_Parts[part]->SetScale(width, along);
    };
    auto along = [&](float distance) -> matrix4& {
        return m_Horizontal ? CreateTranslationMatrix(distance, 0.0f, 0.0f)
                            : CreateTranslationMatrix(0.0f, distance, 0.0f);
    };
    size(PART_FIRST_ARROW, m_TopArrowHeight);
    size(PART_FIRST_ARROW_OVER, m_TopArrowHeight);
    size(PART_SECOND_ARROW, m_BottomArrowHeight);
    size(PART_SECOND_ARROW_OVER, m_BottomArrowHeight);
    size(PART_SLIDER, m_SliderHeight);
    size(PART_BAR, barLength);
    m_Parts[PART_BACKGROUND]->SetScale(width, height);
    m_Parts[PART_FOREGROUND]->SetScale(width, height);

    // Unwrapped, the bar reveals its picture instead of stretching it.
    const float reach = m_WrapBarUV ? 1.0f : fraction;
    if (m_Horizontal)
        m_Parts[PART_BAR]->SetTexRect(0.0f, 0.0f, reach, 1.0f);
    else
        m_Parts[PART_BAR]->SetTexRect(0.0f, 0.0f, 1.0f, reach);

    m_Parts[PART_SLIDER]->SetTransform(along(GetSliderPosition()));
    m_Parts[PART_BAR]->SetTransform(along(m_TopArrowHeight));

    // A mirrored arrow is shifted back by its length so it still covers the track's end.
    matrix4 secondArrow;
    float flipShift = 0.0f;
    if (m_FlipBottomArrow) {
        secondArrow = secondArrow * (m_Horizontal ? CreateScaleMatrix(-1.0f, 1.0f, 1.0f)
                                                  : CreateScaleMatrix(1.0f, -1.0f, 1.0f));
        flipShift = m_BottomArrowHeight;
    }
    secondArrow = secondArrow * along(flipShift + GetLength() - m_BottomArrowHeight);
    m_Parts[PART_SECOND_ARROW]->SetTransform(secondArrow);
    m_Parts[PART_SECOND_ARROW_OVER]->SetTransform(secondArrow);
}

void CScrollBar::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CScrollBar;
    if (IsField<&C::m_Height>(field) || IsField<&C::m_Width>(field) || IsField<&C::m_MinValue>(field) ||
        IsField<&C::m_MaxValue>(field) || IsField<&C::m_WrapBarUV>(field) || IsField<&C::m_TopArrowHeight>(field) ||
        IsField<&C::m_BottomArrowHeight>(field) || IsField<&C::m_SliderHeight>(field) ||
        IsField<&C::m_FlipBottomArrow>(field) || IsField<&C::m_Horizontal>(field)) {
        m_LayoutNeeded = true;
        return;
    }
    if (IsField<&C::m_Value>(field)) {
        FireTrigger("On change value");
        m_LayoutNeeded = true;
        return;
    }
    const std::pair<bool, EPart> pictures[] = {
        {IsField<&C::m_TopArrowSource>(field), PART_FIRST_ARROW},
        {IsField<&C::m_BottomArrowSource>(field), PART_SECOND_ARROW},
        {IsField<&C::m_TopArrowOverSource>(field), PART_FIRST_ARROW_OVER},
        {IsField<&C::m_BottomArrowOverSource>(field), PART_SECOND_ARROW_OVER},
        {IsField<&C::m_SliderSource>(field), PART_SLIDER},
        {IsField<&C::m_BackgroundSource>(field), PART_BACKGROUND},
        {IsField<&C::m_ForegroundSource>(field), PART_FOREGROUND},
        {IsField<&C::m_BarSource>(field), PART_BAR},
    };
    for (const auto& [named, part] : pictures) {
        if (!named)
            continue;
        if (m_Parts[part])
            m_Parts[part]->SetImage(SourceOf(part));
        if (part == PART_FOREGROUND || part == PART_BAR)
            UpdateDecorVisibility();
        return;
    }
    if (IsField<&C::m_ArrowOverBlendMode>(field))
        ApplyTextures();
}

void CScrollBar::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    m_FirstArrowHovered = false;
    m_SecondArrowHovered = false;
    UpdateArrowHover();
}

void CScrollBar::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    // The pointer may come straight onto an arrow and stop there: the move
    // that brought it is the last one the bar gets.
    HoverAt(position);
}

void CScrollBar::OnMouseMoveOver(const vec2& position)
{
    CWidget::OnMouseMoveOver(position);
    HoverAt(position);
}

void CScrollBar::HoverAt(const vec2& position)
{
    const vec2 local = GlobalToLocal(position, true);
    const float width = GetWidth();
    const float height = GetHeight();
    if (m_Horizontal) {
        m_FirstArrowHovered = Contains(local, 0.0f, 0.0f, m_TopArrowHeight, height);
        m_SecondArrowHovered = Contains(local, width - m_BottomArrowHeight, 0.0f, width, height);
    } else {
        m_FirstArrowHovered = Contains(local, 0.0f, 0.0f, width, m_TopArrowHeight);
        m_SecondArrowHovered = Contains(local, 0.0f, height - m_BottomArrowHeight, width, height);
    }
    UpdateArrowHover();
}

void CScrollBar::OnClick(int32_t kind, const vec2& position)
{
    CWidget::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    const float along = AxisOf(GlobalToLocal(position, true));
    const float margin = GetAxisMargin();
    if (along <= m_TopArrowHeight + margin) {
        SetValue(std::max(m_MinValue, m_Value - m_Step));
        PlayDragEndSound();
    } else if (along >= GetLength() - m_BottomArrowHeight - margin) {
        SetValue(std::min(m_MaxValue, m_Value + m_Step));
        PlayDragEndSound();
    } else {
        SetValueFromPoint(position.x, position.y);
    }
}

void CScrollBar::SetValueFromPoint(float x, float y)
{
    const float travel = GetTravel();
    // No track to move along: no value to read from it.
    if (travel <= 0.0f)
        return;
    const float along = AxisOf(GlobalToLocal({x, y}, true));
    const float p = std::clamp(along - m_TopArrowHeight - m_SliderHeight * 0.5f, 0.0f, travel);
    SetFraction(p / travel);
}

void CScrollBar::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CScrollBar::HandleDragStart(SDragGestureEventInfo& info)
{
    const float along = AxisOf(GlobalToLocal(info.position, true));
    const float margin = GetAxisMargin();
    const float slider = GetSliderPosition();
    m_Dragging = along >= slider - margin && along <= slider + m_SliderHeight + margin;
}

void CScrollBar::HandleDragUpdate(SDragGestureEventInfo& info)
{
    // The bar stays put; only its value follows the pointer.
    if (m_Dragging)
        SetValueFromPoint(info.position.x, info.position.y);
}

void CScrollBar::HandleDragEnd(SDragGestureEventInfo&)
{
    if (!m_Dragging)
        return;
    m_Dragging = false;
    PlayDragEndSound();
}

void CScrollBar::HandleDragCancel(SDragGestureEventInfo&)
{
    m_Dragging = false;
}

void CScrollBar::PlayDragEndSound()
{
    PlaySoundByName(m_DragEndSound);
}

} // namespace Kelvo
