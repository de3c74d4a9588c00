#include "core/base/MatrixMath.h"

#include <cmath>

namespace Kelvo {

matrix4 MatrixTranslation(const vec3& t)
{
    matrix4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

matrix4 MatrixScaling(const vec3& s)
{
    matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

matrix4 MatrixRotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    matrix4 r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

namespace {

// Determinant of the 3x3 minor left after removing row `row` and column `col`.
float Minor(const matrix4& a, int row, int col)
{
    float s[3][3];
    for (int i = 0, si = 0; i < 4; ++i) {
        if (i == row)
            continue;
        for (int j = 0, sj = 0; j < 4; ++j) {
            if (j == col)
                continue;
            s[si][sj++] = a.m[i][j];
        }
        ++si;
    }
    return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
           s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
}

} // namespace

matrix4 MatrixInverse(const matrix4& a, float* determinant)
{
    float cofactor[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            cofactor[i][j] = (((i + j) & 1) ? -1.0f : 1.0f) * Minor(a, i, j);

    float det = 0.0f;
    for (int j = 0; j < 4; ++j)
        det += a.m[0][j] * cofactor[0][j];
    if (determinant)
        *determinant = det;

    matrix4 r;
    if (det == 0.0f) {
        for (auto& row : r.m)
            for (float& v : row)
                v = 0.0f;
        return r;
    }
    const float inv = 1.0f / det;
    // The adjugate is the transposed cofactor matrix.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = cofactor[j][i] * inv;
    return r;
}

vec3 TransformPoint(const vec3& v, const matrix4& m)
{
    vec3 d = TransformDirection(v, m);
    return {d.x + m.m[3][0], d.y + m.m[3][1], d.z + m.m[3][2]};
}

vec3 TransformDirection(const vec3& v, const matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

matrix4& GetTempMatrix()
{
    // matrix4 starts as the identity, so the ring needs no first-call setup.
    // Per thread: a content job lays out the maps it loads while the main
    // thread lays out the screen.
    thread_local matrix4 ring[8];
    thread_local unsigned index = 0;
    index = (index + 1) % 8;
    return ring[index];
}

matrix4& CreateTranslationMatrix(float x, float y, float z)
{
    matrix4& m = GetTempMatrix();
    m = matrix4::Identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

matrix4& CreateScaleMatrix(float x, float y, float z)
{
    return GetTempMatrix() = MatrixScaling({x, y, z});
}

} // namespace Kelvo
