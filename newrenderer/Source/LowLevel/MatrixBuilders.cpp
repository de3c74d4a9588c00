#include "newrenderer/Source/LowLevel/MatrixBuilders.h"

#include <cmath>

namespace Kelvo {

namespace {

vec3 LookAtCross(const vec3& a, const vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float LookAtDot(const vec3& a, const vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

bool BuildOrthoProjection(matrix4& out, float width, float height, float nearZ, float farZ)
{
    if (!(width > 0.0f && height > 0.0f))
        return false;
    matrix4 m;
    m.m[0][0] = 2.0f / width;
    m.m[1][1] = -2.0f / height;
    m.m[2][2] = 1.0f / (nearZ - farZ);
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    m.m[3][2] = nearZ / (nearZ - farZ);
    m.m[3][3] = 1.0f;
    out = m;
    return true;
}

bool BuildPerspectiveProjection(matrix4& out, float fov, float aspect, float nearZ, float farZ)
{
    const float s = std::sin(fov / 2.0f);
    const float c = std::cos(fov / 2.0f);
    if (std::fabs(s) < 0.001f || farZ == nearZ)
        return false;
    const float yScale = c / s;
    const float xScale = yScale / aspect;
    const float q = farZ / (farZ - nearZ);
    matrix4 m;
    m.m[0][0] = xScale;
    m.m[1][1] = yScale;
    m.m[2][2] = q;
    m.m[2][3] = 1.0f;
    m.m[3][2] = -nearZ * q;
    m.m[3][3] = 0.0f;
    out = m;
    return true;
}

void BuildLookAtView(matrix4& out, const vec3& eye, const vec3& target, const vec3& up)
{
    vec3 z = target - eye;
    z.SetNormalized(z);
    vec3 x = LookAtCross(up, z);
    x.SetNormalized(x);
    const vec3 y = LookAtCross(z, x);
    out.m[0][0] = x.x; out.m[0][1] = y.x; out.m[0][2] = z.x; out.m[0][3] = 0.0f;
    out.m[1][0] = x.y; out.m[1][1] = y.y; out.m[1][2] = z.y; out.m[1][3] = 0.0f;
    out.m[2][0] = x.z; out.m[2][1] = y.z; out.m[2][2] = z.z; out.m[2][3] = 0.0f;
    out.m[3][0] = -LookAtDot(x, eye);
    out.m[3][1] = -LookAtDot(y, eye);
    out.m[3][2] = -LookAtDot(z, eye);
    out.m[3][3] = 1.0f;
}

} // namespace Kelvo
