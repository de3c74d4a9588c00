#include "newrenderer/Source/LowLevel/DirectX9/D3D9ValueTables.h"

#include <cstddef>

namespace Kelvo {

namespace {

// Values outside a table go to its first entry rather than past its end.
template <std::size_t N>
DWORD Lookup(const DWORD (&table)[N], std::int32_t value)
{
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[value] : table[0];
}

} // namespace

DWORD ToD3DBlend(BlendFactor factor)
{
    static const DWORD table[] = {D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR,
        D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLEND_DESTCOLOR,
        D3DBLEND_INVDESTCOLOR, D3DBLEND_BLENDFACTOR, D3DBLEND_INVBLENDFACTOR};
    return Lookup(table, static_cast<std::int32_t>(factor));
}

DWORD ToD3DBlendOp(BlendOp op)
{
    return static_cast<DWORD>(op) + 1;
}

DWORD ToD3DCompare(CompareFunc func)
{
    return static_cast<DWORD>(func) + 1;
}

DWORD ToD3DFill(DrawMode mode)
{
    return static_cast<DWORD>(mode) + 1;
}

DWORD ToD3DCull(CullMode mode)
{
    static const DWORD table[] = {D3DCULL_CW, D3DCULL_CCW, D3DCULL_NONE};
    return Lookup(table, static_cast<std::int32_t>(mode));
}

DWORD ToD3DFilter(TextureFilter filter)
{
    static const DWORD table[] = {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_LINEAR};
    return Lookup(table, static_cast<std::int32_t>(filter));
}

DWORD ToD3DAddress(TextureWrap wrap)
{
    static const DWORD table[] = {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP};
    return Lookup(table, static_cast<std::int32_t>(wrap));
}

bool ToD3DStageOp(StageOp op, DWORD& value)
{
    static const DWORD table[] = {D3DTOP_MODULATE, D3DTOP_ADD, D3DTOP_SUBTRACT, D3DTOP_SELECTARG1, D3DTOP_SELECTARG2};
    const auto index = static_cast<std::int32_t>(op);
    if (index < 0 || index > 4)
        return false;
    value = table[index];
    return true;
}

DWORD ToD3DStageArg(StageArg arg)
{
    static const DWORD table[] = {D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CONSTANT, D3DTA_DIFFUSE, D3DTA_TEXTURE,
        D3DTA_TEXTURE, D3DTA_TEXTURE, D3DTA_TEXTURE};
    return Lookup(table, static_cast<std::int32_t>(arg));
}

D3DCOLOR PackD3DColor(const color& value)
{
    auto channel = [](float f) { return static_cast<DWORD>(static_cast<std::int64_t>(f * 255.0f)) & 0xFFu; };
    return channel(value.a) << 24 | channel(value.r) << 16 | channel(value.g) << 8 | channel(value.b);
}

DWORD ToD3DFvf(std::uint32_t format)
{
    DWORD fvf = 0;
    if (format & VF_POSITION)
        fvf |= D3DFVF_XYZ;
    if (format & VF_NORMAL)
        fvf |= D3DFVF_NORMAL;
    if (format & VF_DIFFUSE)
        fvf |= D3DFVF_DIFFUSE;
    if (format & VF_SPECULAR)
        fvf |= D3DFVF_SPECULAR;
    if ((format & VF_TEXCOORD_MASK) == VF_TEXCOORD1)
        fvf |= D3DFVF_TEX1;
    else if ((format & VF_TEXCOORD_MASK) == VF_TEXCOORD2)
        fvf |= D3DFVF_TEX2;
    return fvf;
}

} // namespace Kelvo
