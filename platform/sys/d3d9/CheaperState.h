// What a draw's vertices prove about it, so that a cheaper state giving the
// same pixels may stand in for the one it names: software rasterisers spend
// much less on nearest sampling and on a stage that takes the texture alone.
#pragma once

#include "platform/sys/d3d9/FixedFunction.h"

namespace Kelvo {

// Whether every pixel the draw covers samples a texture of that size, through
// the unit's texture coordinates, exactly on a texel centre, one texel a
// pixel: triangles whose mapping is unscaled and unrotated, with the same w at
// every vertex. Bilinear filtering then reads one texel at full weight, as
// nearest filtering does. False for draws of many vertices, which are not read.
bool SamplesTexelCentres(const FixedFunctionDraw& draw, UINT unit, UINT width, UINT height);

// Whether the diffuse colour the stages read is opaque white all over the draw
// (lighting off, every vertex white or none coloured), so that modulating by
// it changes nothing. False for draws of many vertices.
bool DiffuseIsWhite(const FixedFunctionDraw& draw);

} // namespace Kelvo
