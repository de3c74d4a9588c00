// A glyph description file (".desc"): a prepared glyph set whose single page
// is a ready-made texture. Read-only; the file is data, so every count is
// bounded by the bytes it has.
#pragma once

#include "graphics/GlyphInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CGlyphDescFile
{
public:
    static constexpr std::uint32_t kHeaderBytes = 284;
    static constexpr std::uint32_t kTextureNameBytes = 256;
    // The code point, then the glyph record.
    static constexpr std::uint32_t kRecordBytes = 4 + SGlyphInfo::kStoredBytes;

    // False when the bytes are shorter than the header. A glyph count beyond
    // the whole records that follow is cut to them.
    bool Parse(const std::uint8_t* bytes, std::uint32_t size);
    // Through the graphics file system, the whole file at once.
    bool Read(const std::string& fileName);

    // As the header states it, which may exceed the records read.
    std::uint32_t m_StatedCount = 0;
    std::string m_TextureName;
    std::int16_t m_GenSize = 0;
    std::int16_t m_Ascender = 0;
    std::int16_t m_Descender = 0;
    std::int16_t m_LineHeight = 0;
    // In file order; a code point may repeat, the later record wins.
    std::vector<std::pair<std::uint32_t, SGlyphInfo>> m_Glyphs;
};

} // namespace Kelvo
