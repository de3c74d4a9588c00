#include "widgets/LabelWithBackground.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CLabelWithBackground, 0)

namespace {

constexpr int32_t kBackgroundBlendMode = 1;

} // namespace

bool CLabelWithBackground::DeclareClass(CClassDeclaration<CLabelWithBackground>& c)
{
    using C = CLabelWithBackground;
    c.Field<&C::m_BackgroundTexture>("Background Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_BACKGROUND_FITS_TEXT>("Adjust background to text size");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_BACKGROUND_PER_LINE>("Background per text line");
    c.Field<&C::m_BackgroundOffset>("Background offset");
    c.Field<&C::m_BackgroundAlpha>("Background alpha multiplier");
    return true;
}

CLabelWithBackground::CLabelWithBackground()
{
    m_ObjectFlags |= OBJECT_FLAG_BACKGROUND_FITS_TEXT;
    m_ObjectFlags &= ~OBJECT_FLAG_BACKGROUND_PER_LINE;
}

CLabelWithBackground::~CLabelWithBackground() = default;

void CLabelWithBackground::SetBackgroundTexture(const std::string& name)
{
    if (name == m_BackgroundTexture)
        return;
    m_BackgroundTexture = name;
    NotifyPropertyChanged(FieldOf<&CLabelWithBackground::m_BackgroundTexture>());
}

color CLabelWithBackground::BackgroundColor()
{
    color tint = GetGlobalColor();
    tint.a *= m_BackgroundAlpha;
    return tint;
}

bool CLabelWithBackground::EnsureBackgroundImages(size_t count)
{
    while (m_Backgrounds.size() > count) {
        RemoveGfxObject(m_Backgrounds.back());
        m_Backgrounds.pop_back();
    }
    while (m_Backgrounds.size() < count) {
        std::shared_ptr<IGfxImage2D> image = CreateImage2D();
        if (!image)
            return false;
        // Ahead of the lines, so that it draws behind them.
        std::rotate(m_GfxObjects.begin(), m_GfxObjects.end() - 1, m_GfxObjects.end());
        m_Backgrounds.push_back(image);
        image->SetBlendMode(kBackgroundBlendMode);
    }
    const color tint = BackgroundColor();
    const bool visible = IsVisibleInTree();
    for (const auto& image : m_Backgrounds) {
        image->SetColor(tint);
        image->SetImage(m_BackgroundTexture);
        image->SetVisible(visible);
    }
    return true;
}

void CLabelWithBackground::LayoutBackground()
{
    if (m_BackgroundTexture.empty()) {
        EnsureBackgroundImages(0);
        return;
    }
    const bool perLine = (m_ObjectFlags & OBJECT_FLAG_BACKGROUND_PER_LINE) != 0;
    const bool fitsText = (m_ObjectFlags & OBJECT_FLAG_BACKGROUND_FITS_TEXT) != 0;
    if (!EnsureBackgroundImages(perLine ? m_Lines.size() : 1))
        return;
    const vec2 margin = m_BackgroundOffset;
    auto place = [&](const std::shared_ptr<IGfxImage2D>& image, unsigned line, float width, float height) {
        image->SetScale(width + 2.0f * margin.x, height + 2.0f * margin.y);
        image->SetTransform(CreateTranslationMatrix(GetLineX(line) - margin.x, GetLineY(line) - margin.y, 0.0f));
    };
    if (!perLine) {
        float width = GetWidth();
        if (fitsText) {
            width = 0.0f;
            for (const auto& line : m_Lines)
                width = std::max(width, line->GetTextWidth());
        }
        place(m_Backgrounds.front(), 0, width, GetHeight());
        return;
    }
    for (unsigned k = 0; k < m_Backgrounds.size(); ++k)
        place(m_Backgrounds[k], k, fitsText ? m_Lines[k]->GetTextWidth() : GetWidth(), GetFontHeight());
}

void CLabelWithBackground::OnLinesPositioned()
{
    LayoutBackground();
}

void CLabelWithBackground::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CLabel::OnPropertyChanged(field);
    using C = CLabelWithBackground;
    if (IsField<&C::m_BackgroundTexture>(field) || IsField<&C::m_ObjectFlags, OBJECT_FLAG_BACKGROUND_FITS_TEXT>(field) ||
        IsField<&C::m_ObjectFlags, OBJECT_FLAG_BACKGROUND_PER_LINE>(field) || IsField<&C::m_BackgroundOffset>(field) ||
        IsField<&C::m_BackgroundAlpha>(field))
        LayoutBackground();
}

void CLabelWithBackground::ApplyColorToGfxObjects()
{
    CLabel::ApplyColorToGfxObjects();
    const color tint = BackgroundColor();
    for (const auto& image : m_Backgrounds)
        image->SetColor(tint);
}

void CLabelWithBackground::Destroy()
{
    EnsureBackgroundImages(0);
    CLabel::Destroy();
}

} // namespace Kelvo
