// One font of the core's font registry, as the graphics layer's font manager
// reads it.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <set>
#include <string>

namespace Kelvo {

struct SFontDescription
{
    // The font file the glyphs come from.
    std::string m_Source;
    int32_t m_Size = 12;
    // The size the glyphs are generated at (the nominal size scaled to the device).
    int32_t m_GenSize = 12;
    int32_t m_LineHeight = 0;
    int32_t m_Ascender = 0;
    int32_t m_Descender = 0;
    color m_ShadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    vec2 m_ShadowOffset;
    // Each flag says whether the metric overrides the one of the font file.
    bool m_HasLineHeight = false;
    bool m_HasAscender = false;
    bool m_HasDescender = false;
    bool m_HasShadow = false;
    bool m_Dynamic = false;
    // The character codes that must be generated.
    std::set<uint32_t> m_GlyphSet;
};

} // namespace Kelvo
