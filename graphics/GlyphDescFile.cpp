#include "graphics/GlyphDescFile.h"

#include "core/filesystem/ByteOrder.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {
namespace {

SGlyphInfo LoadGlyph(const std::uint8_t* bytes)
{
    SGlyphInfo glyph;
    std::int16_t* const words[] = {&glyph.m_State, &glyph.m_Width, &glyph.m_Rows, &glyph.m_Top, &glyph.m_Left,
                                   &glyph.m_Advance, &glyph.m_X, &glyph.m_Y, &glyph.m_Page, &glyph.m_Reserved};
    for (std::int16_t* word : words) {
        *word = LoadLittleEndian<std::int16_t>(bytes);
        bytes += 2;
    }
    for (float* coordinate : {&glyph.m_U0, &glyph.m_V0, &glyph.m_U1, &glyph.m_V1}) {
        *coordinate = LoadLittleEndian<float>(bytes);
        bytes += 4;
    }
    return glyph;
}

} // namespace

bool CGlyphDescFile::Parse(const std::uint8_t* bytes, std::uint32_t size)
{
    m_Glyphs.clear();
    if (!bytes || size < kHeaderBytes)
        return false;
    m_StatedCount = LoadLittleEndian<std::uint32_t>(bytes);
    const char* name = reinterpret_cast<const char*>(bytes + 4);
    // A name filling the whole field has no terminator; it ends with the field.
    m_TextureName.assign(name, strnlen(name, kTextureNameBytes));
    m_GenSize = LoadLittleEndian<std::int16_t>(bytes + 260);
    m_Ascender = LoadLittleEndian<std::int16_t>(bytes + 264);
    m_Descender = LoadLittleEndian<std::int16_t>(bytes + 266);
    m_LineHeight = LoadLittleEndian<std::int16_t>(bytes + 268);

    const std::uint32_t count = std::min(m_StatedCount, (size - kHeaderBytes) / kRecordBytes);
    m_Glyphs.reserve(count);
    const std::uint8_t* record = bytes + kHeaderBytes;
    for (std::uint32_t i = 0; i < count; ++i, record += kRecordBytes)
        m_Glyphs.emplace_back(LoadLittleEndian<std::uint32_t>(record), LoadGlyph(record + 4));
    return true;
}

bool CGlyphDescFile::Read(const std::string& fileName)
{
    if (!CGfxFileSystem::FileExists(fileName))
        return false;
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, true);
    if (!stream)
        return false;
    // An empty file has no buffer (its stream forwards to the engine's) and
    // fails as too short.
    return Parse(stream->GetBuffer(), stream->GetBuffer() ? stream->GetSize() : 0);
}

} // namespace Kelvo
