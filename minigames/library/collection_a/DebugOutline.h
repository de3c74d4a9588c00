// Editor overlays of the collection's elements: lines in an object's local
// space drawn only while its map is an editor map.
#pragma once

#include "core/base/MathTypes.h"

#include <vector>

namespace Kelvo {

class CHierarchyObject2D;
class IGfxRenderer;

// The core's renderer while the object's map is an editor map, else none.
IGfxRenderer* EditorOverlayRenderer(const CHierarchyObject2D& object);

// A closed outline of 20 segments, vertices (rx cos t, ry sin t) in the
// object's local space; the pivot is added when asked.
void DrawLocalEllipse(CHierarchyObject2D& object, float rx, float ry, const color& colour, bool addPivot);

// Lines joining the local points in turn, the last back to the first.
void DrawLocalPolygon(CHierarchyObject2D& object, const std::vector<vec2>& points, const color& colour);

} // namespace Kelvo
