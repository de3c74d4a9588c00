#include "newrenderer/Source/LowLevel/RendererResources.h"

namespace Kelvo {

std::uint64_t IRendererRes::NextContentStamp()
{
    // Resources are made on the loader thread too.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::uint32_t cVertexDef::GetElementOffset(std::uint32_t element)
{
    switch (element) {
    case VF_POSITION: return m_PositionOffset;
    case VF_NORMAL: return m_NormalOffset;
    case VF_DIFFUSE: return m_DiffuseOffset;
    case VF_SPECULAR: return m_SpecularOffset;
    case VF_TEXCOORD1: return m_TexCoordOffset;
    case 0x100: case 0x200: case 0x300: case 0x400: return m_GroupAOffset;
    case 0x1000: case 0x2000: case 0x3000: case 0x4000: return m_GroupBOffset;
    default: return 0;
    }
}

void cVertexDef::Layout(std::uint32_t format)
{
    m_Format = format;
    m_Stride = 0;
    const auto place = [this](std::uint32_t& offset, std::uint32_t size) {
        offset = m_Stride;
        m_Stride += size;
    };
    if (format & VF_POSITION)
        place(m_PositionOffset, 12);
    if (format & VF_NORMAL)
        place(m_NormalOffset, 12);
    if (format & VF_DIFFUSE)
        place(m_DiffuseOffset, 4);
    if (format & VF_SPECULAR)
        place(m_SpecularOffset, 4);
    const std::uint32_t texCoords = format & VF_TEXCOORD_MASK;
    if (texCoords == VF_TEXCOORD1)
        place(m_TexCoordOffset, 8);
    else if (texCoords == VF_TEXCOORD2)
        place(m_TexCoordOffset, 16);
}

} // namespace Kelvo
