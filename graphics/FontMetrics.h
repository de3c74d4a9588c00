// A glyph set seen at one display size: the line metrics and shadow a font
// takes from its description, and the measures of a line of UTF-8 text.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>

namespace Kelvo {

class CGfxFontInstance;
struct SFontDescription;

struct SFontMetrics
{
    std::int16_t m_Size = 0;
    std::int16_t m_GenerationSize = 0;
    std::int16_t m_Ascent = 0;
    std::int16_t m_Descent = 0;
    std::int16_t m_LineSpacing = 0;
    std::int16_t m_GlyphTop = 0;
    std::int16_t m_GlyphBottom = 0;
    bool m_Shadow = false;
    vec2 m_ShadowOffset;
    color m_ShadowColor;

    // The set's metrics scaled from generation size to display size, rounded
    // half up; the description's line height, ascender and descender, when
    // given, win over the scaled ones.
    static SFontMetrics Build(const CGfxFontInstance& glyphs, const SFontDescription& description);
    // Display pixels per generation pixel; 1 without a generation size.
    float GetScale() const;
};

// Measures at a scale; the text ends at end, so fewer characters there than
// asked for are measured as there are.
class CGlyphTextMeasure
{
public:
    CGlyphTextMeasure(const CGfxFontInstance& glyphs, float scale) : m_Glyphs(glyphs), m_Scale(scale) {}

    // The sum of advances of the first count characters; top and bottom get
    // the highest glyph top and lowest glyph bottom (both from 0), scaled.
    float MeasureText(std::int32_t count, const char* text, const char* end, float* top, float* bottom) const;
    // Per character: its pen position and its advance. Either array may be
    // null; a given one holds count floats, which are all written.
    void GetCharAdvances(const char* text, const char* end, std::int32_t count, float* positions,
                         float* advances) const;

private:
    const CGfxFontInstance& m_Glyphs;
    float m_Scale;
};

} // namespace Kelvo
