#include "graphics/TextGeometry.h"

#include "core/base/Utf8.h"
#include "graphics/GfxFontInstance.h"

#include <cmath>
#include <set>

namespace Kelvo {

CTextGeometry::CTextGeometry(const CGfxFontInstance& glyphs, const std::string& text, bool shadow)
    : m_Glyphs(glyphs), m_Shadow(shadow)
{
    const std::size_t most = static_cast<std::size_t>(kMaxQuads / (shadow ? 2 : 1));
    const char* position = text.data();
    const char* const end = position + text.size();
    while (position < end && m_Codes.size() < most)
        m_Codes.push_back(Utf8DecodeNext(position, end));
}

std::int32_t CTextGeometry::GetCapacity() const
{
    const std::int32_t quads = GetCharacterCount() * (m_Shadow ? 2 : 1);
    return (quads + kQuadStep - 1) / kQuadStep * kQuadStep;
}

std::vector<SGlyphVertex> CTextGeometry::BuildVertices(std::uint32_t colour, const STextShadow& shadow) const
{
    std::vector<SGlyphVertex> vertices;
    vertices.reserve(m_Codes.size() * (shadow.m_Enabled ? 8 : 4));
    const std::int32_t ascent = m_Glyphs.GetFaceAscender();
    const auto quad = [&](float x0, float y0, float x1, float y1, const SGlyphInfo& g, std::uint32_t tint) {
        vertices.push_back({x0, y0, 0.0f, tint, g.m_U0, g.m_V0});
        vertices.push_back({x1, y0, 0.0f, tint, g.m_U1, g.m_V0});
        vertices.push_back({x0, y1, 0.0f, tint, g.m_U0, g.m_V1});
        vertices.push_back({x1, y1, 0.0f, tint, g.m_U1, g.m_V1});
    };
    std::int32_t pen = 0;
    for (std::uint32_t code : m_Codes) {
        const SGlyphInfo& glyph = m_Glyphs.GetGlyph(code);
        const std::int32_t x0 = pen + glyph.m_Left;
        const std::int32_t x1 = x0 + glyph.m_Width;
        const std::int32_t y0 = ascent - glyph.m_Top;
        const std::int32_t y1 = y0 + glyph.m_Rows;
        if (shadow.m_Enabled) {
            const float dx = shadow.m_Offset.x;
            const float dy = shadow.m_Offset.y;
            quad(static_cast<float>(x0) + dx, static_cast<float>(y0) + dy, static_cast<float>(x1) + dx,
                 static_cast<float>(y1) + dy, glyph, shadow.m_Colour);
        }
        quad(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1), glyph,
             colour);
        pen += glyph.m_Advance;
    }
    return vertices;
}

std::int32_t CTextGeometry::PageOf(std::uint32_t code) const
{
    const std::int32_t fallback = static_cast<std::int32_t>(m_Glyphs.GetPages().size());
    const std::int32_t page = m_Glyphs.GetGlyph(code).m_Page;
    return page < 0 || page > fallback ? fallback : page;
}

std::vector<std::uint16_t> CTextGeometry::BuildIndices(std::vector<SGlyphRun>& runs) const
{
    runs.clear();
    const std::size_t pages = m_Glyphs.GetPages().size() + 1;
    std::vector<std::set<std::uint32_t>> ordinals(pages);
    for (std::size_t i = 0; i < m_Codes.size(); ++i)
        ordinals[static_cast<std::size_t>(PageOf(m_Codes[i]))].insert(static_cast<std::uint32_t>(i));

    std::vector<std::uint16_t> indices;
    const std::uint32_t quadsPerCharacter = m_Shadow ? 2 : 1;
    for (std::size_t page = 0; page < pages; ++page) {
        if (ordinals[page].empty())
            continue;
        runs.push_back({static_cast<std::uint16_t>(page), static_cast<std::int16_t>(indices.size()),
                        static_cast<std::int16_t>(2 * quadsPerCharacter * ordinals[page].size())});
        for (std::uint32_t ordinal : ordinals[page])
            for (std::uint32_t quad = 0; quad < quadsPerCharacter; ++quad) {
                const std::uint32_t base = 4 * (quadsPerCharacter * ordinal + quad);
                for (std::uint32_t corner : {0u, 1u, 2u, 1u, 3u, 2u})
                    indices.push_back(static_cast<std::uint16_t>(base + corner));
            }
    }
    return indices;
}

std::int32_t RoundToPixel(float value)
{
    // Outside the int range (or not a number) there is no pixel to round to.
    if (!(std::fabs(value) < 2147483520.0f))
        return value > 0.0f ? 2147483647 : (value < 0.0f ? -2147483647 - 1 : 0);
    const float whole = std::trunc(value);
    const float fraction = value - whole;
    if (fraction > 0.4f && fraction < 0.6f)
        return static_cast<std::int32_t>(whole);
    return static_cast<std::int32_t>(value + 0.5f);
}

matrix4 ComputeTextWorldMatrix(const matrix4& world, const matrix4& view, std::int32_t size,
                               std::int32_t generationSize, bool snap)
{
    matrix4 placed = world;
    if (size != generationSize && generationSize != 0) {
        const float scale = static_cast<float>(static_cast<double>(size) / static_cast<double>(generationSize));
        matrix4 scaling;
        scaling.m[0][0] = scale;
        scaling.m[1][1] = scale;
        placed = scaling * placed;
    }
    if (!snap)
        return placed;

    const matrix4 projected = view * placed;
    const float g = static_cast<float>(generationSize);
    const float bx = g * projected.m[0][0] + g * projected.m[1][0];
    const float by = g * projected.m[0][1] + g * projected.m[1][1];
    const float ex = g - std::fabs(bx);
    const float ey = g - std::fabs(by);
    // A failed comparison (not a number) keeps the matrix as it is too.
    if (!(ex * ex + ey * ey <= 0.25f))
        return placed;

    matrix4 snapped;
    const bool right = bx >= 0.0f;
    const bool down = by >= 0.0f;
    // The first two rows by the signs of (bx, by): ++, +-, -+, --.
    const float rows[4][2][2] = {
        {{1.0f, 0.0f}, {0.0f, 1.0f}},
        {{0.0f, -1.0f}, {1.0f, 0.0f}},
        {{0.0f, 1.0f}, {-1.0f, 0.0f}},
        {{-1.0f, 0.0f}, {-0.0f, -1.0f}},
    };
    const auto& pick = rows[(right ? 0 : 2) + (down ? 0 : 1)];
    for (int row = 0; row < 2; ++row) {
        snapped.m[row][0] = pick[row][0];
        snapped.m[row][1] = pick[row][1];
        snapped.m[row][2] = 0.0f;
        snapped.m[row][3] = 0.0f;
    }
    snapped.m[3][0] = static_cast<float>(RoundToPixel(placed.m[3][0]));
    snapped.m[3][1] = static_cast<float>(RoundToPixel(placed.m[3][1]));
    return snapped;
}

} // namespace Kelvo
