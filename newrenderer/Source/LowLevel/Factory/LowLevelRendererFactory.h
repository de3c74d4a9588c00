// Builds the back end for a renderer kind, without initialising it.
#pragma once

#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <memory>

namespace Kelvo {

// Direct3D 9 for kinds 0, 6 and 7, the null back end for every other kind.
// Empty when the Direct3D 9 library cannot be loaded.
std::shared_ptr<IRenderer> CreateLowLevelRenderer(std::int32_t kind);

} // namespace Kelvo
