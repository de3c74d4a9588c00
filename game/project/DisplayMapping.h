// The arithmetic of the project's display: native resolutions, wide
// displays, and the mapping of screen pixels to game pixels.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>

namespace Kelvo {

class IInputPositionsTransformer;

// 0: 1024 x 768, 1: 1280 x 768, 2: 1366 x 768; indices beyond the table read as 1.
vec2 NativeResolutionAt(uint32_t index);
// The window width: 1366 for index 2 and 1280 for any other while
// widescreen is active, else 1024.
float NativeWidthFor(bool widescreenActive, uint32_t index);
// Wider than 4:3; false for a size without height.
bool IsWiderThanFourThree(int width, int height);

// Screen pixels to game pixels: game = (screen - margins) x scale, kept
// within offset and bounds.
struct SInputMapping
{
    vec2 offset{0.0f, 0.0f};
    vec2 margins{0.0f, 0.0f};
    vec2 scale{1.0f, 1.0f};
    vec2 bounds{0.0f, 0.0f};
};

// The window's game area on a screen: one to one in a window; in full
// screen stretched over the screen, or with aspect correction letterboxed
// (bars left and right or above and below). A size without area maps one
// to one.
SInputMapping ComputeInputMapping(const vec2& window, bool fullScreen, bool aspectCorrection, const vec2& screen);
// Hands the mapping to the transformer: the clamp rectangle, the valid
// rectangle (the window), the offset (the margins) and the scale.
void ApplyInputMapping(IInputPositionsTransformer& transformer, const SInputMapping& mapping, const vec2& window);

} // namespace Kelvo
