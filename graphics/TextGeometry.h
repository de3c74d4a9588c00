// The geometry of one line of text: a quad per character (two with a drop
// shadow, the shadow's first) in generation pixels, indices grouped by glyph
// page so that each page is bound once, and the matrix that places the line,
// snapped to whole pixels when nothing scales or skews it.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxFontInstance;

// Vertex format 21: position, colour, one set of texture coordinates.
struct SGlyphVertex
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    // Alpha in the top byte, then red, green, blue.
    std::uint32_t m_Colour = 0;
    float m_U = 0.0f;
    float m_V = 0.0f;

    bool operator==(const SGlyphVertex&) const = default;
};

struct SGlyphRun
{
    std::uint16_t m_Page = 0;
    // Counted from the start of the text's indices.
    std::int16_t m_FirstIndex = 0;
    std::int16_t m_TriangleCount = 0;

    bool operator==(const SGlyphRun&) const = default;
};

struct STextShadow
{
    bool m_Enabled = false;
    vec2 m_Offset;
    std::uint32_t m_Colour = 0;
};

class CTextGeometry
{
public:
    static constexpr std::int32_t kVertexFormat = 21;
    // Buffers grow in steps of this many quads.
    static constexpr std::int32_t kQuadStep = 20;
    // 16-bit indices and run fields: 6 indices a quad stay below 32768.
    static constexpr std::int32_t kMaxQuads = 5461;

    // Decodes the text; characters past the quad limit are left out.
    CTextGeometry(const CGfxFontInstance& glyphs, const std::string& text, bool shadow);

    std::int32_t GetCharacterCount() const { return static_cast<std::int32_t>(m_Codes.size()); }
    // Quads the buffers are sized for: the quads drawn, rounded up to the step.
    std::int32_t GetCapacity() const;

    // Four vertices per quad; the line's top is y = 0 and its baseline the
    // glyph set's face ascender.
    std::vector<SGlyphVertex> BuildVertices(std::uint32_t colour, const STextShadow& shadow) const;
    // Two triangles per quad, in one run per glyph page used, pages in
    // ascending order; glyphs on no page of the set join the fallback page.
    std::vector<std::uint16_t> BuildIndices(std::vector<SGlyphRun>& runs) const;

private:
    std::int32_t PageOf(std::uint32_t code) const;

    const CGfxFontInstance& m_Glyphs;
    std::vector<std::uint32_t> m_Codes;
    bool m_Shadow = false;
};

// Half a pixel rounds down: 10.45 gives 10, 10.7 gives 11, -1.5 gives -1.
std::int32_t RoundToPixel(float value);

// The world matrix, scaled from generation to display size; with snapping,
// a line that is neither scaled nor skewed nor turned by other than quarter
// turns in view gets exact quarter-turn axes and a whole-pixel translation.
matrix4 ComputeTextWorldMatrix(const matrix4& world, const matrix4& view, std::int32_t size,
                               std::int32_t generationSize, bool snap);

} // namespace Kelvo
