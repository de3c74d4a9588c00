#include "core/base/MatrixMath.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(MatrixMath, BuildersPlaceTheirElements)
{
    const matrix4 t = MatrixTranslation({1, 2, 3});
    EXPECT_EQ(MatrixElement(t, 12), 1.0f);
    EXPECT_EQ(MatrixElement(t, 14), 3.0f);
    const matrix4 s = MatrixScaling({2, 3, 4});
    EXPECT_EQ(MatrixElement(s, 5), 3.0f);
    EXPECT_EQ(MatrixElement(s, 15), 1.0f);
    const matrix4 r = MatrixRotationZ(0.5f);
    EXPECT_EQ(MatrixElement(r, 1), std::sin(0.5f));
    EXPECT_EQ(MatrixElement(r, 4), -std::sin(0.5f));
}

TEST(MatrixMath, PointsAreRowVectorsAndDirectionsIgnoreTranslation)
{
    const matrix4 m = MatrixScaling({2, 2, 1}) * MatrixTranslation({10, 0, 0});
    EXPECT_EQ(TransformPoint({1, 1, 0}, m), vec3(12, 2, 0));
    EXPECT_EQ(TransformDirection({1, 1, 0}, m), vec3(2, 2, 0));
}

TEST(MatrixMath, InverseUndoesAndASingularMatrixGivesZeros)
{
    const matrix4 m = MatrixTranslation({-5, 3, 0}) * MatrixRotationZ(0.3f) * MatrixScaling({2, 0.5f, 1});
    float determinant = 0.0f;
    const matrix4 product = m * MatrixInverse(m, &determinant);
    EXPECT_NEAR(determinant, 1.0f, 1e-5f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(MatrixElement(product, i), (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << i;

    const matrix4 zero = MatrixInverse(MatrixScaling({0, 1, 1}), &determinant);
    EXPECT_EQ(determinant, 0.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(MatrixElement(zero, i), 0.0f);
}

} // namespace
} // namespace Kelvo
