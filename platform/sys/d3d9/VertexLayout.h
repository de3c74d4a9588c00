// Where each part of a vertex lies in a flexible vertex format.
#pragma once

#include "platform/sys/d3d9/D3D9StateTypes.h"

#include <optional>

namespace Kelvo {

struct VertexLayout
{
    static constexpr UINT kMaxTexCoordSets = 8;
    static constexpr UINT kNone = ~0u;

    UINT size = 0;           // bytes of one vertex
    UINT normal = kNone;     // byte offsets, or kNone when absent
    UINT diffuse = kNone;
    UINT specular = kNone;
    UINT texCoordSets = 0;
    UINT texCoords[kMaxTexCoordSets] = {};
};

// The layout of an untransformed (D3DFVF_XYZ) format whose texture
// coordinates are two floats each; nothing for formats the layer does not draw.
std::optional<VertexLayout> DecodeFvf(DWORD fvf);

} // namespace Kelvo
