// Packs measured glyph bitmaps onto glyph pages, page by page: rows of
// glyphs from the shortest up, each set on the skyline of the glyphs below
// it, one pixel apart.
#pragma once

#include "graphics/GlyphInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kelvo {

class CGlyphPacker
{
public:
    using Entry = std::pair<std::uint32_t, SGlyphInfo*>;

    static constexpr std::int32_t kMaxPageSide = 1024;
    static constexpr std::int32_t kMinPageWidth = 64;

    struct SPage
    {
        std::int16_t m_Width = 0;
        std::int16_t m_Height = 0;
        // In the order placed.
        std::vector<Entry> m_Glyphs;
    };

    // The measured glyphs in code order; characterCount also counts the
    // characters the face lacks. A glyph wider or taller than a page can
    // never be placed: it is marked missing and left out.
    CGlyphPacker(std::vector<Entry> measured, std::int32_t characterCount, bool nonPow2Pages);

    // Places the next page's glyphs: their x, y and the placed state. False
    // once every glyph is placed.
    bool NextPage(SPage& page);

    static std::int32_t NextPowerOfTwo(std::int64_t atLeast);

private:
    std::int32_t PageWidth() const;
    static std::int32_t SkylineAt(const std::vector<Entry>& placed, std::int32_t x, std::int32_t width);

    std::vector<Entry> m_Left;
    std::int64_t m_WidthSum = 0;
    std::int32_t m_Widest = 0;
    std::int32_t m_CharacterCount = 0;
    bool m_NonPow2Pages = false;
};

} // namespace Kelvo
