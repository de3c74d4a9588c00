// Projection and camera matrices for row vectors (v * M). The projection
// builders answer false and leave the output untouched on bad input.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

// Pixel x 0..width onto -1..1, pixel y 0..height onto 1..-1 (origin top left).
bool BuildOrthoProjection(matrix4& out, float width, float height, float nearZ, float farZ);
// Field of view in radians.
bool BuildPerspectiveProjection(matrix4& out, float fov, float aspect, float nearZ, float farZ);
// An eye on the target leaves the axes zero rather than NaN.
void BuildLookAtView(matrix4& out, const vec3& eye, const vec3& target, const vec3& up);

} // namespace Kelvo
