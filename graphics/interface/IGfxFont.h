// A font resource as drawing and layout code use it: a display size, line
// metrics, an optional drop shadow, and measures of UTF-8 text.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/IGfxResource.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class IGfxFont : public virtual IGfxResource
{
public:
    ~IGfxFont() override = default;
    virtual std::int32_t GetSize() = 0;
    virtual std::int32_t GetGenerationSize() = 0;
    virtual std::int32_t GetAscent() = 0;
    virtual std::int32_t GetDescent() = 0;
    virtual std::int32_t GetLineSpacing() = 0;
    // Ascent minus descent.
    virtual std::int32_t GetHeight() = 0;
    // The highest glyph top and the lowest glyph bottom of the font's glyphs.
    virtual std::int32_t GetMetricA() = 0;
    virtual std::int32_t GetMetricB() = 0;
    virtual std::int32_t GetMetricSpan() = 0;
    virtual bool HasShadow() = 0;
    virtual const vec2& GetShadowOffset() = 0;
    virtual const color& GetShadowColor() = 0;
    // Pen position and advance of each of the first count characters; either
    // array may be null, a given one holds count floats.
    virtual void GetCharAdvances(const std::string& text, std::int32_t count, float* positions, float* advances) = 0;
    // The width of the whole text; top and bottom, when given, get the glyph
    // extent above and below the baseline.
    virtual float GetTextWidth(const std::string& text, float* top, float* bottom) = 0;
    // As GetTextWidth, of the first count characters.
    virtual float MeasureText(std::int32_t count, const std::string& text, float* top, float* bottom) = 0;
    // Rebuilds the font from its current description.
    virtual void Reload() = 0;
};

} // namespace Kelvo
