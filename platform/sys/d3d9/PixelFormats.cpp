#include "platform/sys/d3d9/PixelFormats.h"

#include <algorithm>

namespace Kelvo {

namespace {

// A8R8G8B8 keeps its bytes blue, green, red, alpha: OpenGL's BGRA order.
const PixelFormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, false, 4, GL_RGBA8, GL_BGRA, false},
    {D3DFMT_X8R8G8B8, false, 4, GL_RGBA8, GL_BGRA, true},
    {D3DFMT_A8, false, 1, GL_ALPHA8, GL_ALPHA, false},
    {D3DFMT_DXT1, true, 8, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, false},
    {D3DFMT_DXT3, true, 16, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, false},
    {D3DFMT_DXT5, true, 16, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, false},
};

} // namespace

const PixelFormatInfo* FindPixelFormat(D3DFORMAT format)
{
    for (const PixelFormatInfo& info : kFormats)
        if (info.format == format)
            return &info;
    return nullptr;
}

UINT RowBytes(const PixelFormatInfo& info, UINT width)
{
    return info.block ? std::max(1u, (width + 3) / 4) * info.bytes : width * info.bytes;
}

UINT RowCount(const PixelFormatInfo& info, UINT height)
{
    return info.block ? std::max(1u, (height + 3) / 4) : height;
}

UINT FullChainLevels(UINT width, UINT height)
{
    UINT levels = 1;
    for (UINT side = std::max(width, height); side > 1; side >>= 1)
        ++levels;
    return levels;
}

} // namespace Kelvo
