// The meaning of the resource tree nodes' settings, shared by the nodes and
// the records that copy them.
#pragma once

#include <cstdint>

namespace Kelvo {

// The factor a texture is divided by for an "Atlas downscale factor" code:
// 1, 2, 3 give 2, 4, 8; 4, 5, 6 give 0.5, 0.25, 0.125; any other code 1.
float AtlasDownscaleFactor(int32_t code);
// Codes 1 to 3 shrink the texture.
bool IsDownscalingCode(int32_t code);
// A video's size and bitrate scales read within 0.05 to 3.
float ClampVideoScale(float scale);

} // namespace Kelvo
