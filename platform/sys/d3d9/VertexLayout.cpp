#include "platform/sys/d3d9/VertexLayout.h"

namespace Kelvo {

std::optional<VertexLayout> DecodeFvf(DWORD fvf)
{
    constexpr DWORD known = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE |
        D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK;
    // The high bits choose other sizes of texture coordinates, which are not drawn.
    if ((fvf & ~known) != 0 || (fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ)
        return std::nullopt;
    VertexLayout layout;
    layout.texCoordSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (layout.texCoordSets > VertexLayout::kMaxTexCoordSets)
        return std::nullopt;
    UINT offset = 3 * sizeof(float);
    if (fvf & D3DFVF_NORMAL) {
        layout.normal = offset;
        offset += 3 * sizeof(float);
    }
    if (fvf & D3DFVF_PSIZE)
        offset += sizeof(float);
    if (fvf & D3DFVF_DIFFUSE) {
        layout.diffuse = offset;
        offset += sizeof(D3DCOLOR);
    }
    if (fvf & D3DFVF_SPECULAR) {
        layout.specular = offset;
        offset += sizeof(D3DCOLOR);
    }
    for (UINT set = 0; set < layout.texCoordSets; ++set) {
        layout.texCoords[set] = offset;
        offset += 2 * sizeof(float);
    }
    layout.size = offset;
    return layout;
}

} // namespace Kelvo
