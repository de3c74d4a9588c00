// Glyph description files written field by field for the glyph-set tests
// and the fuzzer's seed inputs.
#pragma once

#include "core/filesystem/ByteOrder.h"
#include "graphics/GlyphInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

struct SGlyphDescLayout
{
    // The glyph count the header states; the number of glyphs when unset.
    std::optional<std::uint32_t> statedCount;
    std::string textureName = "fonts/page.png";
    std::int16_t genSize = 24;
    std::int16_t ascender = 22;
    std::int16_t descender = -6;
    std::int16_t lineHeight = 28;
    std::vector<std::pair<std::uint32_t, SGlyphInfo>> glyphs;
};

inline std::vector<std::uint8_t> WriteGlyphDesc(const SGlyphDescLayout& layout)
{
    // Unread header bytes and reserved fields carry a pattern: the reader
    // must not depend on them.
    std::vector<std::uint8_t> bytes(284, 0xA5);
    StoreLittleEndian(layout.statedCount.value_or(static_cast<std::uint32_t>(layout.glyphs.size())), bytes.data());
    std::memset(bytes.data() + 4, 0, 256);
    std::memcpy(bytes.data() + 4, layout.textureName.data(), std::min<std::size_t>(layout.textureName.size(), 256));
    StoreLittleEndian(layout.genSize, bytes.data() + 260);
    StoreLittleEndian(layout.ascender, bytes.data() + 264);
    StoreLittleEndian(layout.descender, bytes.data() + 266);
    StoreLittleEndian(layout.lineHeight, bytes.data() + 268);
    for (const auto& [code, glyph] : layout.glyphs) {
        std::uint8_t record[40] = {};
        StoreLittleEndian(code, record);
        const std::int16_t words[] = {glyph.m_State, glyph.m_Width, glyph.m_Rows, glyph.m_Top, glyph.m_Left,
                                      glyph.m_Advance, glyph.m_X, glyph.m_Y, glyph.m_Page, glyph.m_Reserved};
        for (std::size_t i = 0; i < 10; ++i)
            StoreLittleEndian(words[i], record + 4 + 2 * i);
        const float coordinates[] = {glyph.m_U0, glyph.m_V0, glyph.m_U1, glyph.m_V1};
        for (std::size_t i = 0; i < 4; ++i)
            StoreLittleEndian(coordinates[i], record + 24 + 4 * i);
        bytes.insert(bytes.end(), record, record + 40);
    }
    return bytes;
}

// A glyph record with the fields a test cares about.
inline SGlyphInfo Glyph(std::int16_t width, std::int16_t rows, std::int16_t top, std::int16_t advance,
                        std::int16_t page = 0)
{
    SGlyphInfo glyph;
    glyph.m_State = 2;
    glyph.m_Width = width;
    glyph.m_Rows = rows;
    glyph.m_Top = top;
    glyph.m_Advance = advance;
    glyph.m_Page = page;
    glyph.m_U1 = 0.25f;
    glyph.m_V1 = 0.5f;
    return glyph;
}

} // namespace Kelvo::Test
