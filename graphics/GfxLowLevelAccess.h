// How graphics code without a renderer at hand reaches the current back end:
// the renderer facade names the function that answers it, once, when it is
// created. Buffer managers use it to make and re-make their pages.
#pragma once

#include <memory>

namespace Kelvo {

class IRenderer;

using GfxLowLevelRendererSource = std::shared_ptr<IRenderer> (*)();

// Null stops the graphics code from reaching any back end.
void SetGfxLowLevelRendererSource(GfxLowLevelRendererSource source);
// The back end the source answers; empty without a source.
std::shared_ptr<IRenderer> GetGfxLowLevelRenderer();

} // namespace Kelvo
