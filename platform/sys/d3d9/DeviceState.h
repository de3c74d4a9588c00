// The fixed-function state a device keeps: render, sampler and texture stage
// states, transforms, viewport and material, as Direct3D 9 values. A new or
// reset device starts from Direct3D 9's defaults.
#pragma once

#include "platform/sys/d3d9/D3D9StateTypes.h"

#include <array>

namespace Kelvo {

struct DeviceState
{
    std::array<DWORD, kD3DRenderStateCount> render{};
    std::array<std::array<DWORD, kD3DSamplerStateCount>, kD3DStageCount> sampler{};
    std::array<std::array<DWORD, kD3DStageStateCount>, kD3DStageCount> stage{};
    D3DMATRIX world{};
    D3DMATRIX view{};
    D3DMATRIX projection{};
    D3DVIEWPORT9 viewport{};
    D3DMATERIAL9 material{};
    DWORD fvf = 0;

    // Direct3D 9's defaults, with the viewport covering a target of that size.
    static DeviceState Defaults(UINT targetWidth, UINT targetHeight);
};

D3DMATRIX IdentityMatrix();

// A D3DCOLOR as four floats from 0 to 1.
D3DCOLORVALUE UnpackColor(D3DCOLOR color);

} // namespace Kelvo
