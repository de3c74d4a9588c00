#include "widgets/BaseLabel.h"

#include "core/base/MathUtils.h"
#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "graphics/interface/IGfxFont.h"
#include "graphics/interface/IGfxRenderer.h"
#include "widgets/LabelEffect.h"
#include "widgets/LineBreaking.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBaseLabel, CLASS_FLAG_ABSTRACT)

bool CBaseLabel::DeclareClass(CClassDeclaration<CBaseLabel>& c)
{
    using C = CBaseLabel;
    c.Field<&C::m_LineSpacing>("Line Spacing")
        .Describe("The additional distance between consecutive lines to add when word wrapping is in effect.");
    c.Field<&C::m_FontName>("Font Name")
        .EditAs(FIELD_FLAG_FONT_NAME)
        .Describe("Specifies font name to use for rendering, as defined in the font script.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_DISABLE_TEXT_ALIGNMENT>("Disable text alignment")
        .Describe("Select this field to disable aligning of the text.");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_CLAMP_TEXT>("Clamp text")
        .Describe("Select this field to clamp text to maximum size.");
    c.Field<&C::m_HorizontalAlign>("Horizontal Align")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select desired horizontal alignment from the drop-down list.");
    c.Field<&C::m_VerticalAlign>("Vertical Align")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select desired vertical alignment from the drop-down list.");
    c.Function("Clear", &C::Clear);
    return true;
}

CBaseLabel::CBaseLabel()
{
    m_ObjectFlags |= OBJECT_FLAG_TRANSLATE_TEXT;
    m_ObjectFlags &= ~(OBJECT_FLAG_CLAMP_TEXT | OBJECT_FLAG_DISABLE_TEXT_ALIGNMENT);
}

CBaseLabel::~CBaseLabel() = default;

// ---- text and fields ----

void CBaseLabel::SetTextKey(const std::string& key)
{
    m_Text = key;
    m_ObjectFlags |= OBJECT_FLAG_TRANSLATE_TEXT;
    MarkLayoutDirty();
}

void CBaseLabel::SetText(const std::string& text)
{
    m_Text = text;
    m_ObjectFlags &= ~OBJECT_FLAG_TRANSLATE_TEXT;
    MarkLayoutDirty();
}

void CBaseLabel::SetFontName(const std::string& name)
{
    m_FontName = name;
    NotifyPropertyChanged(FieldOf<&CBaseLabel::m_FontName>());
}

void CBaseLabel::SetLineSpacing(float spacing)
{
    m_LineSpacing = spacing;
    NotifyPropertyChanged(FieldOf<&CBaseLabel::m_LineSpacing>());
}

void CBaseLabel::SetHorizontalAlign(int32_t align)
{
    m_HorizontalAlign = align;
    NotifyPropertyChanged(FieldOf<&CBaseLabel::m_HorizontalAlign>());
}

void CBaseLabel::SetVerticalAlign(int32_t align)
{
    m_VerticalAlign = align;
    NotifyPropertyChanged(FieldOf<&CBaseLabel::m_VerticalAlign>());
}

void CBaseLabel::ConfigureEditorFields()
{
    if (std::shared_ptr<IProperty> property = FindProperty("No Input", ""))
        property->SetBool(true);
}

void CBaseLabel::MarkLayoutDirty()
{
    m_LinesDirty = true;
    m_PositionsDirty = true;
}

std::string CBaseLabel::ResolvedText() const
{
    return ResolveLabelText(m_Text, IsTranslated());
}

std::shared_ptr<IGfxFont> CBaseLabel::FindFont() const
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    return renderer ? renderer->GetFont(m_FontName) : nullptr;
}

void CBaseLabel::RefreshFontMetrics()
{
    std::shared_ptr<IGfxFont> font = FindFont();
    m_FontAscent = font ? static_cast<float>(font->GetAscent()) : 0.0f;
    m_FontDescent = font ? static_cast<float>(font->GetDescent()) : 0.0f;
    m_LineHeight = font ? static_cast<float>(font->GetLineSpacing()) : 0.0f;
    for (const auto& line : m_Lines)
        line->SetFont(m_FontName);
}

// ---- lines ----

void CBaseLabel::RebuildLines()
{
    std::shared_ptr<IGfxFont> font = FindFont();
    if (!font)
        return;
    std::vector<std::string> texts;
    WrapText(ResolvedText(), m_Width, font.get(), texts);
    if ((m_ObjectFlags & OBJECT_FLAG_CLAMP_TEXT) != 0 && m_VerticalAlign != VALIGN_AUTOMATIC) {
        const int32_t pitch = RoundHalfUp(m_LineHeight + m_LineSpacing);
        if (pitch > 0) {
            const auto most = static_cast<size_t>(std::max(0, static_cast<int32_t>(m_Height / static_cast<float>(pitch))));
            if (texts.size() > most)
                texts.resize(most);
        }
    }
    TakeLines(texts);
}

bool CBaseLabel::TakeLines(const std::vector<std::string>& texts)
{
    if (!EnsureLineObjects(texts.size()) || !ApplyLineTexts(texts))
        return false;
    m_LinesDirty = false;
    m_PositionsDirty = true;
    return true;
}

bool CBaseLabel::EnsureLineObjects(size_t count)
{
    while (m_Lines.size() < count) {
        std::shared_ptr<IGfxText2D> line = CreateText2D();
        if (!line)
            return false;
        m_Lines.push_back(line);
        line->SetFont(m_FontName);
        line->SetColor(GetGlobalColor());
        line->SetRenderOrder(GetRenderIndex());
        line->SetVisible(IsVisibleInTree());
        line->SetTextFlag((m_ObjectFlags & OBJECT_FLAG_DISABLE_TEXT_ALIGNMENT) == 0);
    }
    while (m_Lines.size() > count) {
        RemoveGfxObject(m_Lines.back());
        m_Lines.pop_back();
    }
    return true;
}

bool CBaseLabel::ApplyLineTexts(const std::vector<std::string>& texts)
{
    if (texts.size() != m_Lines.size())
        return false;
    for (size_t k = 0; k < texts.size(); ++k)
        m_Lines[k]->SetText(texts[k]);
    return true;
}

void CBaseLabel::PositionLines()
{
    for (unsigned k = 0; k < m_Lines.size(); ++k)
        m_Lines[k]->SetTransform(CreateTranslationMatrix(GetLineX(k), GetLineY(k), 0.0f));
    if (m_VerticalAlign == VALIGN_AUTOMATIC) {
        m_Positioning = true;
        const unsigned count = static_cast<unsigned>(m_Lines.size());
        SetHeight(GetLineBottom(count > 0 ? count - 1 : 0));
        m_Positioning = false;
    }
    m_PositionsDirty = false;
    OnLinesPositioned();
}

float CBaseLabel::GetLineX(unsigned index)
{
    if (index >= m_Lines.size() || m_HorizontalAlign == HALIGN_LEFT)
        return 0.0f;
    const int32_t box = RoundHalfUp(m_Width);
    const int32_t width = RoundHalfUp(m_Lines[index]->GetTextWidth());
    return static_cast<float>(m_HorizontalAlign == HALIGN_RIGHT ? box - width : (box - width) / 2);
}

float CBaseLabel::GetLineY(unsigned index)
{
    return PlaceLine(index, 0, 0);
}

float CBaseLabel::PlaceLine(unsigned index, int32_t spaceAbove, int32_t spaceTotal)
{
    if (index >= m_Lines.size())
        return 0.0f;
    if (m_LineHeight <= 0.0f)
        RefreshFontMetrics();
    const int32_t height = RoundHalfUp(m_LineHeight);
    const int32_t pitch = height + RoundHalfUp(m_LineSpacing);
    const int32_t box = RoundHalfUp(m_Height);
    const auto last = static_cast<int32_t>(m_Lines.size()) - 1;
    const auto k = static_cast<int32_t>(index);
    switch (m_VerticalAlign) {
    case VALIGN_AUTOMATIC:
    case VALIGN_TOP:
        return static_cast<float>(k * pitch + spaceAbove);
    case VALIGN_CENTRE:
        return static_cast<float>(k * pitch + spaceAbove + (box - height - last * pitch - spaceTotal) / 2);
    case VALIGN_BOTTOM:
        return static_cast<float>(box - height - (last - k) * pitch - (spaceTotal - spaceAbove));
    case VALIGN_SPREAD:
        // Line spacing and extra space play no part: first at the top, last at the bottom.
        return k == 0 ? 0.0f : static_cast<float>((box - height) * k / last);
    default:
        return 0.0f;
    }
}

unsigned CBaseLabel::GetLineCount()
{
    RebuildLinesIfDirty();
    return static_cast<unsigned>(m_Lines.size());
}

float CBaseLabel::GetLineTop(unsigned index)
{
    RebuildLinesIfDirty();
    return GetLineY(index);
}

float CBaseLabel::GetLineBaseline(unsigned index)
{
    return GetLineTop(index) + m_FontAscent;
}

float CBaseLabel::GetLineBottom(unsigned index)
{
    return GetLineTop(index) + m_FontAscent - m_FontDescent;
}

void CBaseLabel::RebuildLinesIfDirty()
{
    if (m_LinesDirty && !m_LayingOut) {
        m_LayingOut = true;
        RebuildLines();
        m_LayingOut = false;
    }
}

void CBaseLabel::LayOutIfDirty()
{
    // Size queries from inside a layout step see the values as they are.
    if (m_LayingOut)
        return;
    m_LayingOut = true;
    if (m_LinesDirty)
        RebuildLines();
    if (m_PositionsDirty)
        PositionLines();
    m_LayingOut = false;
}

void CBaseLabel::FitWidthToText()
{
    std::shared_ptr<IGfxFont> font = FindFont();
    if (!font)
        return;
    std::vector<std::string> paragraphs;
    SplitParagraphs(ResolvedText(), paragraphs);
    float widest = 0.0f;
    for (const std::string& paragraph : paragraphs)
        widest = std::max(widest, font->GetTextWidth(paragraph, nullptr, nullptr));
    SetWidth(widest);
}

// ---- effects ----

void CBaseLabel::StartTypingEffect(const std::string& key, float typingTime, float displayTime)
{
    EndEffect();
    // Both are due now: the lines hold the full wrapped text before typing starts.
    SetTextKey(key);
    LayOutIfDirty();
    auto effect = std::make_unique<CLabelTypingEffect>(key, typingTime, displayTime);
    effect->Start(*this);
    m_Effect = std::move(effect);
}

void CBaseLabel::EndEffect()
{
    if (!m_Effect)
        return;
    std::unique_ptr<CLabelEffect> effect = std::move(m_Effect);
    effect->Finish(*this);
}

// ---- scene object hooks ----

float CBaseLabel::GetWidth() const
{
    // The size is laid out lazily; the layout is a cache of the fields.
    const_cast<CBaseLabel*>(this)->LayOutIfDirty();
    return m_Width;
}

float CBaseLabel::GetHeight() const
{
    const_cast<CBaseLabel*>(this)->LayOutIfDirty();
    return m_Height;
}

void CBaseLabel::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_Effect) {
        m_Effect->Update(*this, seconds);
        if (m_Effect && m_Effect->IsFinished(*this))
            EndEffect();
    }
    LayOutIfDirty();
}

void CBaseLabel::PrepareRender()
{
    CWidget::PrepareRender();
    LayOutIfDirty();
}

void CBaseLabel::Refresh()
{
    RebuildLines();
}

bool CBaseLabel::IsBusy(float& key)
{
    return m_Effect != nullptr || CWidget::IsBusy(key);
}

void CBaseLabel::FinishAnimations()
{
    CWidget::FinishAnimations();
    EndEffect();
}

void CBaseLabel::Destroy()
{
    EndEffect();
    CWidget::Destroy();
}

void CBaseLabel::LoadLines()
{
    RefreshFontMetrics();
    RebuildLines();
}

void CBaseLabel::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        LoadLines();
}

void CBaseLabel::OnLoad()
{
    CWidget::OnLoad();
    LoadLines();
}

void CBaseLabel::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    using C = CBaseLabel;
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field)) {
        if (!m_Positioning)
            MarkLayoutDirty();
    } else if (IsField<&C::m_FontName>(field)) {
        MarkLayoutDirty();
        RefreshFontMetrics();
    } else if (IsField<&C::m_Text>(field)) {
        MarkLayoutDirty();
    } else if (IsField<&C::m_HorizontalAlign>(field) || IsField<&C::m_VerticalAlign>(field) ||
               IsField<&C::m_LineSpacing>(field)) {
        MarkPositionsDirty();
    } else if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_DISABLE_TEXT_ALIGNMENT>(field)) {
        for (const auto& line : m_Lines)
            line->SetTextFlag((m_ObjectFlags & OBJECT_FLAG_DISABLE_TEXT_ALIGNMENT) == 0);
    } else if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_CLAMP_TEXT>(field)) {
        MarkLinesDirty();
    }
}

void CBaseLabel::ApplyColorToGfxObjects()
{
    CWidget::ApplyColorToGfxObjects();
    const color tint = GetGlobalColor();
    for (const auto& line : m_Lines)
        line->SetColor(tint);
}

void CBaseLabel::RefreshAppearance()
{
    CWidget::RefreshAppearance();
    MarkLinesDirty();
}

} // namespace Kelvo
