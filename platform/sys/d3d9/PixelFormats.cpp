#include "platform/sys/d3d9/PixelFormats.h"

#include <algorithm>

namespace Kelvo {

namespace {

// A8R8G8B8 is one 32-bit word a pixel, alpha in the top byte: OpenGL's BGRA
// with the reversed 8-8-8-8 type. The internal format is left unsized so that
// the driver stores that order and uploads copy the bytes as they are; Mesa
// keeps RGBA8 textures in red-first order and turns every pixel of every
// upload instead.
const PixelFormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, false, 4, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false},
    {D3DFMT_X8R8G8B8, false, 4, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true},
    {D3DFMT_A8, false, 1, GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, false},
    {D3DFMT_DXT1, true, 8, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, false},
    {D3DFMT_DXT3, true, 16, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, false},
    {D3DFMT_DXT5, true, 16, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, false},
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
