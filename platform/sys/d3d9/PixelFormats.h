// What the layer knows of each pixel format: block or pixel size, the bytes
// of a level, and OpenGL's formats for it.
#pragma once

#include "platform/sys/d3d9/D3D9Types.h"
#include "platform/sys/d3d9/GlContext.h"

namespace Kelvo {

struct PixelFormatInfo
{
    D3DFORMAT format;
    bool block;          // 4 x 4 blocks (DXT)
    UINT bytes;          // per pixel, or per block
    GLenum glInternal;   // OpenGL's internal format
    GLenum glFormat;     // upload format of uncompressed pixels
    GLenum glType;       // and their type, as the bytes lie in memory
    bool opaque;         // alpha is taken as 1 when sampled
};

// Null for formats the layer does not hold in textures and surfaces.
const PixelFormatInfo* FindPixelFormat(D3DFORMAT format);

// Bytes of one row of pixels, or of one row of blocks.
UINT RowBytes(const PixelFormatInfo& info, UINT width);
// Rows of pixels, or rows of blocks.
UINT RowCount(const PixelFormatInfo& info, UINT height);

// The side of level `level` of a side.
inline UINT LevelSide(UINT side, UINT level)
{
    side >>= level;
    return side ? side : 1;
}

// Levels of a full chain down to 1 x 1.
UINT FullChainLevels(UINT width, UINT height);

} // namespace Kelvo
