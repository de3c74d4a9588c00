#include "graphics/FontMetrics.h"

#include "core/base/Utf8.h"
#include "core/engine/interface/FontDescription.h"
#include "graphics/GfxFontInstance.h"

#include <algorithm>

namespace Kelvo {
namespace {

// Rounds half up, then cuts toward zero, from the product as a float.
std::int16_t Scaled(std::int32_t value, float scale)
{
    const float product = static_cast<float>(value) * scale;
    return static_cast<std::int16_t>(static_cast<std::int32_t>(product + 0.5f));
}

} // namespace

float SFontMetrics::GetScale() const
{
    return m_GenerationSize > 0 ? static_cast<float>(m_Size) / static_cast<float>(m_GenerationSize) : 1.0f;
}

SFontMetrics SFontMetrics::Build(const CGfxFontInstance& glyphs, const SFontDescription& description)
{
    SFontMetrics metrics;
    metrics.m_Size = static_cast<std::int16_t>(description.m_Size);
    metrics.m_GenerationSize = static_cast<std::int16_t>(description.m_GenSize);
    const float scale = metrics.GetScale();
    metrics.m_Ascent = Scaled(glyphs.GetFaceAscender(), scale);
    metrics.m_Descent = Scaled(glyphs.GetFaceDescender(), scale);
    metrics.m_LineSpacing = Scaled(glyphs.GetFaceLineHeight(), scale);
    metrics.m_GlyphTop = Scaled(glyphs.GetGlyphTop(), scale);
    metrics.m_GlyphBottom = Scaled(glyphs.GetGlyphBottom(), scale);
    metrics.m_Shadow = description.m_HasShadow;
    metrics.m_ShadowOffset = description.m_ShadowOffset;
    metrics.m_ShadowColor = description.m_ShadowColor;
    if (description.m_HasLineHeight)
        metrics.m_LineSpacing = static_cast<std::int16_t>(description.m_LineHeight);
    if (description.m_HasAscender)
        metrics.m_Ascent = static_cast<std::int16_t>(description.m_Ascender);
    if (description.m_HasDescender)
        metrics.m_Descent = static_cast<std::int16_t>(description.m_Descender);
    return metrics;
}

float CGlyphTextMeasure::MeasureText(std::int32_t count, const char* text, const char* end, float* top,
                                     float* bottom) const
{
    if (top)
        *top = 0.0f;
    if (bottom)
        *bottom = 0.0f;
    std::int32_t advance = 0;
    std::int32_t highest = 0;
    std::int32_t lowest = 0;
    for (std::int32_t i = 0; i < count && text && text < end; ++i) {
        const SGlyphInfo& glyph = m_Glyphs.GetGlyph(Utf8DecodeNext(text, end));
        advance += glyph.m_Advance;
        highest = std::max<std::int32_t>(highest, glyph.m_Top);
        lowest = std::min<std::int32_t>(lowest, glyph.m_Top - glyph.m_Rows);
    }
    if (top)
        *top = static_cast<float>(highest) * m_Scale;
    if (bottom)
        *bottom = static_cast<float>(lowest) * m_Scale;
    return static_cast<float>(advance) * m_Scale;
}

void CGlyphTextMeasure::GetCharAdvances(const char* text, const char* end, std::int32_t count, float* positions,
                                        float* advances) const
{
    float pen = 0.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        const bool inText = text && text < end;
        const float advance =
            inText ? static_cast<float>(m_Glyphs.GetGlyph(Utf8DecodeNext(text, end)).m_Advance) * m_Scale : 0.0f;
        if (positions)
            positions[i] = pen;
        if (advances)
            advances[i] = advance;
        pen += advance;
    }
}

} // namespace Kelvo
