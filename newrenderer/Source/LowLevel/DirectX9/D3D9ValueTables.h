// The engine's renderer values as Direct3D 9 values.
#pragma once

#include "newrenderer/Source/LowLevel/RendererEnums.h"
#include "platform/sys/d3d9/D3D9StateTypes.h"

#include "core/base/MathTypes.h"

namespace Kelvo {

DWORD ToD3DBlend(BlendFactor factor);
DWORD ToD3DBlendOp(BlendOp op);
DWORD ToD3DCompare(CompareFunc func);
DWORD ToD3DFill(DrawMode mode);
DWORD ToD3DCull(CullMode mode);
DWORD ToD3DFilter(TextureFilter filter);
DWORD ToD3DAddress(TextureWrap wrap);
// False for an operation the device is not told (outside 0 to 4).
bool ToD3DStageOp(StageOp op, DWORD& value);
DWORD ToD3DStageArg(StageArg arg);
// alpha << 24 | red << 16 | green << 8 | blue, each channel x 255 truncated.
D3DCOLOR PackD3DColor(const color& value);
// The flexible vertex format of a vertex format word.
DWORD ToD3DFvf(std::uint32_t format);

} // namespace Kelvo
