#include "fuzz/FuzzTargets.h"

#include "graphics/GlyphDescFile.h"

namespace Kelvo::Fuzz {

// The bytes as a glyph description file: only whole records that are there
// are read, whatever count the header states.
int FuzzGlyphDesc(const uint8_t* data, size_t size)
{
    CGlyphDescFile file;
    const uint32_t bytes = static_cast<uint32_t>(size);
    if (!file.Parse(data, bytes))
        return 0;
    const uint64_t whole = (bytes - CGlyphDescFile::kHeaderBytes) / CGlyphDescFile::kRecordBytes;
    if (file.m_Glyphs.size() > whole || file.m_Glyphs.size() > file.m_StatedCount ||
        file.m_TextureName.size() > CGlyphDescFile::kTextureNameBytes)
        __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
