// Regions of the screen where a dragged piece may not come to rest: a widget
// stands for its rectangle, in whatever way it is moved, turned or scaled.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"

namespace Kelvo {

class CWidget;

// Whether the global point lies in the area's rectangle from (0, 0) to
// (width, height) of its own space, measured from its corner, edges
// included. An unset or vanished area, and one of no width or no height,
// contains nothing.
bool IsInClosedArea(const vec2& point, const reference_ptr<CWidget>& area);

} // namespace Kelvo
