// The matrix builders and point transforms of the 2D transform: row vectors
// multiplied from the left, translation in elements 12 to 14.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

matrix4 MatrixTranslation(const vec3& t);
matrix4 MatrixScaling(const vec3& s);
// Radians; element 1 is the sine, so +pi/2 turns x onto y.
matrix4 MatrixRotationZ(float angle);
// By cofactors; a determinant of exactly 0 gives the all-zero matrix.
matrix4 MatrixInverse(const matrix4& m, float* determinant = nullptr);

// Element i of the flat row-major array (0..15).
inline float MatrixElement(const matrix4& m, int i)
{
    return m.m[i / 4][i % 4];
}

// No division by w.
vec3 TransformPoint(const vec3& v, const matrix4& m);
vec3 TransformDirection(const vec3& v, const matrix4& m);

// The next of eight scratch matrices, valid until eight further calls on the
// same thread; each thread has eight of its own.
matrix4& GetTempMatrix();

// A scratch matrix (as GetTempMatrix) holding the identity moved by (x, y, z).
matrix4& CreateTranslationMatrix(float x, float y, float z);
// A scratch matrix (as GetTempMatrix) holding the diagonal scale (x, y, z).
matrix4& CreateScaleMatrix(float x, float y, float z);

} // namespace Kelvo
