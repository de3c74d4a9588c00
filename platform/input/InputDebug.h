// The input debug switch and where the input code's debug lines go.
#pragma once

#include "core/base/MathTypes.h"

#include <string>

namespace Kelvo {

// Off until the game's developer tools switch it on.
bool IsInputDebugOn();
void SetInputDebugOn(bool on);

// Whether debug lines are wanted now: the switch is on and the engine core has a renderer.
bool IsInputDebugShown();
// One line of the renderer's debug text; nothing unless IsInputDebugShown.
void DrawInputDebugLine(const std::string& text, const color& colour);

} // namespace Kelvo
