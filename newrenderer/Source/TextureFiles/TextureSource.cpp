#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <algorithm>

namespace Kelvo {

std::uint64_t CTextureSourceGfxStream::Read(void* buffer, std::uint64_t size, std::uint64_t count)
{
    if (!m_Stream)
        return 0;
    const std::uint64_t wanted = std::min<std::uint64_t>(SizeProduct(size, count), UINT32_MAX);
    return m_Stream->Read(buffer, static_cast<std::uint32_t>(wanted));
}

std::uint64_t CTextureSourceGfxStream::GetRemaining()
{
    return m_Stream ? m_Stream->GetRemaining() : 0;
}

} // namespace Kelvo
