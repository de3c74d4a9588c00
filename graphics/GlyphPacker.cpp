#include "graphics/GlyphPacker.h"

#include <algorithm>

namespace Kelvo {

CGlyphPacker::CGlyphPacker(std::vector<Entry> measured, std::int32_t characterCount, bool nonPow2Pages)
    : m_CharacterCount(characterCount), m_NonPow2Pages(nonPow2Pages)
{
    for (const Entry& entry : measured) {
        SGlyphInfo& glyph = *entry.second;
        if (glyph.m_Width > kMaxPageSide || glyph.m_Rows > kMaxPageSide || glyph.m_Width < 0 || glyph.m_Rows < 0) {
            glyph.m_State = GlyphState::kMissing;
            continue;
        }
        m_WidthSum += glyph.m_Width;
        m_Widest = std::max<std::int32_t>(m_Widest, glyph.m_Width);
        m_Left.push_back(entry);
    }
    // Equal heights keep their code order.
    std::stable_sort(m_Left.begin(), m_Left.end(),
                     [](const Entry& a, const Entry& b) { return a.second->m_Rows < b.second->m_Rows; });
}

std::int32_t CGlyphPacker::NextPowerOfTwo(std::int64_t atLeast)
{
    std::int64_t value = 1;
    while (value < atLeast && value < (std::int64_t{1} << 30))
        value <<= 1;
    return static_cast<std::int32_t>(value);
}

std::int32_t CGlyphPacker::PageWidth() const
{
    const std::int64_t average = m_CharacterCount > 0 ? m_WidthSum / m_CharacterCount : 0;
    const std::int64_t left = static_cast<std::int64_t>(m_Left.size());
    std::int64_t side = 0;
    while (side * side < left)
        ++side;
    std::int32_t width = NextPowerOfTwo(side * average);
    if (width < m_Widest)
        width = NextPowerOfTwo(m_Widest);
    if (width > kMaxPageSide)
        return kMaxPageSide;
    return std::max(width, kMinPageWidth);
}

std::int32_t CGlyphPacker::SkylineAt(const std::vector<Entry>& placed, std::int32_t x, std::int32_t width)
{
    std::int32_t top = 0;
    for (const Entry& entry : placed) {
        const SGlyphInfo& below = *entry.second;
        // Glyphs touching either side count too, so that neighbours in
        // different rows keep a pixel apart.
        if (below.m_X <= x + width && below.m_X + below.m_Width >= x)
            top = std::max(top, below.m_Y + below.m_Rows);
    }
    // One empty row between a glyph and the ones it sits on.
    return top > 0 ? top + 1 : 0;
}

bool CGlyphPacker::NextPage(SPage& page)
{
    page = SPage();
    if (m_Left.empty())
        return false;
    const std::int32_t width = PageWidth();
    std::int32_t x = 0;
    std::int32_t height = 0;
    while (!m_Left.empty()) {
        auto next = std::find_if(m_Left.begin(), m_Left.end(),
                                 [&](const Entry& entry) { return x + entry.second->m_Width < width; });
        if (next == m_Left.end()) {
            next = m_Left.begin();
            x = 0;
        }
        SGlyphInfo& glyph = *next->second;
        const std::int32_t y = SkylineAt(page.m_Glyphs, x, glyph.m_Width);
        // Every glyph fits an empty page, so each page takes at least one.
        if (glyph.m_Rows + y > kMaxPageSide)
            break;
        height = std::max(height, glyph.m_Rows + y);
        glyph.m_X = static_cast<std::int16_t>(x);
        glyph.m_Y = static_cast<std::int16_t>(y);
        glyph.m_State = GlyphState::kPlaced;
        page.m_Glyphs.push_back(*next);
        m_Left.erase(next);
        x += glyph.m_Width + 1;
    }
    page.m_Width = static_cast<std::int16_t>(width);
    page.m_Height = static_cast<std::int16_t>(m_NonPow2Pages ? height : NextPowerOfTwo(height));
    return true;
}

} // namespace Kelvo
