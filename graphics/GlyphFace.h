// A font face file opened with FreeType at one generation size, for one
// generation or one page drawing: the holders below open the library, a
// stream over the file and the face, and close them again when the last
// holder goes. Nothing FreeType-related outlives a CGlyphFace.
#pragma once

#include "graphics/GlyphPageBuffer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CGfxStream;

namespace FontHelpers2 {

// The face file read on demand through the graphics file system.
struct sStreamRec
{
    FT_StreamRec m_Record{};
    std::shared_ptr<CGfxStream> m_Stream;
};

struct sFace
{
    FT_Face m_Face = nullptr;
    std::shared_ptr<sStreamRec> m_Stream;
};

struct sLib
{
    FT_Library m_Library = nullptr;
    // Closed before the library, which would otherwise free it behind our back.
    std::shared_ptr<sFace> m_Face;
};

// Empty when the file does not open.
std::shared_ptr<sStreamRec> OpenStream(const std::string& path);
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
void CloseStream(FT_Stream stream);
std::shared_ptr<sLib> CreateLibrary();
// The library keeps the face, the face keeps the stream.
std::shared_ptr<sFace> OpenFace(const std::shared_ptr<sLib>& library, const std::shared_ptr<sStreamRec>& stream);

} // namespace FontHelpers2

class CGlyphFace
{
public:
    // Below this generation size glyphs are rendered one bit per pixel.
    static constexpr std::int32_t kMonoBelowSize = 8;

    // Opens the file and sets the size (at 96 dpi); false on any failure.
    bool Open(const std::string& path, std::int32_t generationSize);

    // The size's line metrics in whole pixels.
    std::int16_t GetAscender() const;
    std::int16_t GetDescender() const;
    std::int16_t GetLineHeight() const;

    // Loads and renders a character through its glyph index; false when the
    // face has no glyph for it.
    bool LoadGlyphOf(std::uint32_t code);
    // Loads and renders a character as the face maps it, its missing-glyph
    // shape included.
    bool LoadChar(std::uint32_t code);

    // Of the glyph loaded last.
    SGlyphBitmap GetBitmap() const;
    std::int16_t GetBitmapLeft() const;
    std::int16_t GetBitmapTop() const;
    std::int16_t GetAdvance() const;

private:
    std::int32_t m_LoadFlags = 0;
    // Declared so: the face holder is let go before the library's.
    std::shared_ptr<FontHelpers2::sLib> m_Library;
    std::shared_ptr<FontHelpers2::sFace> m_Face;
};

} // namespace Kelvo
