#include "graphics/GlyphFace.h"

#include "newrenderer/Source/Streams/GfxFileSystem.h"

namespace Kelvo {
namespace FontHelpers2 {

std::shared_ptr<sStreamRec> OpenStream(const std::string& path)
{
    std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(path, false);
    if (!stream)
        return {};
    auto holder = std::make_shared<sStreamRec>();
    holder->m_Stream = std::move(stream);
    FT_StreamRec& record = holder->m_Record;
    record.base = nullptr;
    record.size = holder->m_Stream->GetSize();
    record.pos = 0;
    // The holder rather than the bare stream, so that closing can let go of it.
    record.descriptor.pointer = holder.get();
    record.pathname.pointer = nullptr;
    record.read = ReadStream;
    record.close = CloseStream;
    record.memory = nullptr;
    record.cursor = nullptr;
    record.limit = nullptr;
    return holder;
}

unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    auto* holder = static_cast<sStreamRec*>(stream->descriptor.pointer);
    if (!holder || !holder->m_Stream)
        return 0;
    if (offset != stream->pos && !holder->m_Stream->Seek(static_cast<std::uint32_t>(offset)))
        return 0;
    if (count == 0)
        return 0;
    return holder->m_Stream->Read(buffer, static_cast<std::uint32_t>(count));
}

void CloseStream(FT_Stream stream)
{
    if (auto* holder = static_cast<sStreamRec*>(stream->descriptor.pointer))
        holder->m_Stream.reset();
}

std::shared_ptr<sLib> CreateLibrary()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    return std::shared_ptr<sLib>(new sLib{library, nullptr}, [](sLib* holder) {
        holder->m_Face.reset();
        FT_Done_FreeType(holder->m_Library);
        delete holder;
    });
}

std::shared_ptr<sFace> OpenFace(const std::shared_ptr<sLib>& library, const std::shared_ptr<sStreamRec>& stream)
{
    if (!library || !stream)
        return {};
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream->m_Record;
    FT_Face face = nullptr;
    if (FT_Open_Face(library->m_Library, &args, 0, &face) != 0)
        return {};
    std::shared_ptr<sFace> holder(new sFace{face, stream}, [](sFace* opened) {
        FT_Done_Face(opened->m_Face);
        delete opened;
    });
    library->m_Face = holder;
    return holder;
}

} // namespace FontHelpers2

bool CGlyphFace::Open(const std::string& path, std::int32_t generationSize)
{
    m_Face.reset();
    m_Library.reset();
    const std::shared_ptr<FontHelpers2::sStreamRec> stream = FontHelpers2::OpenStream(path);
    if (!stream)
        return false;
    m_Library = FontHelpers2::CreateLibrary();
    m_Face = FontHelpers2::OpenFace(m_Library, stream);
    if (!m_Face)
        return false;
    m_LoadFlags = FT_LOAD_RENDER | (generationSize < kMonoBelowSize ? FT_LOAD_TARGET_MONO : 0);
    return FT_Set_Char_Size(m_Face->m_Face, 0, static_cast<FT_F26Dot6>(generationSize) * 64, 96, 96) == 0;
}

std::int16_t CGlyphFace::GetAscender() const
{
    return m_Face ? static_cast<std::int16_t>(m_Face->m_Face->size->metrics.ascender >> 6) : 0;
}

std::int16_t CGlyphFace::GetDescender() const
{
    return m_Face ? static_cast<std::int16_t>(m_Face->m_Face->size->metrics.descender >> 6) : 0;
}

std::int16_t CGlyphFace::GetLineHeight() const
{
    return m_Face ? static_cast<std::int16_t>(m_Face->m_Face->size->metrics.height >> 6) : 0;
}

bool CGlyphFace::LoadGlyphOf(std::uint32_t code)
{
    if (!m_Face)
        return false;
    const FT_UInt index = FT_Get_Char_Index(m_Face->m_Face, code);
    return index != 0 && FT_Load_Glyph(m_Face->m_Face, index, m_LoadFlags) == 0;
}

bool CGlyphFace::LoadChar(std::uint32_t code)
{
    return m_Face && FT_Load_Char(m_Face->m_Face, code, m_LoadFlags) == 0;
}

SGlyphBitmap CGlyphFace::GetBitmap() const
{
    if (!m_Face)
        return {};
    const FT_Bitmap& bitmap = m_Face->m_Face->glyph->bitmap;
    return {bitmap.pixel_mode, static_cast<std::int32_t>(bitmap.width), static_cast<std::int32_t>(bitmap.rows),
            bitmap.pitch, bitmap.buffer};
}

std::int16_t CGlyphFace::GetBitmapLeft() const
{
    return m_Face ? static_cast<std::int16_t>(m_Face->m_Face->glyph->bitmap_left) : 0;
}

std::int16_t CGlyphFace::GetBitmapTop() const
{
    return m_Face ? static_cast<std::int16_t>(m_Face->m_Face->glyph->bitmap_top) : 0;
}

std::int16_t CGlyphFace::GetAdvance() const
{
    return m_Face ? static_cast<std::int16_t>(m_Face->m_Face->glyph->advance.x >> 6) : 0;
}

} // namespace Kelvo
