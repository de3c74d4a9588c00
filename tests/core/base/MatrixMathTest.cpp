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

TEST(MatrixMath, TranslationMatricesAreFreshScratchMatrices)
{
    // Dirty every scratch slot so that a stale element would show.
    for (int i = 0; i < 8; ++i)
        GetTempMatrix() = MatrixScaling({3, 4, 5});
    const struct
    {
        vec3 offset;
    } cases[] = {{{10, 26, 0}}, {{65535, 20, 0}}, {{-1.5f, 0, 2}}};
    for (const auto& c : cases) {
        const matrix4& m = CreateTranslationMatrix(c.offset.x, c.offset.y, c.offset.z);
        EXPECT_EQ(TransformPoint({1, 2, 3}, m), vec3(1 + c.offset.x, 2 + c.offset.y, 3 + c.offset.z));
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(MatrixElement(m, i), (i % 5 == 0) ? 1.0f : 0.0f) << i;
        EXPECT_EQ(MatrixElement(m, 15), 1.0f);
    }
    // The same ring: eight further scratch matrices come back to it.
    matrix4* const first = &CreateTranslationMatrix(1, 2, 3);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(&GetTempMatrix(), first);
    EXPECT_EQ(&GetTempMatrix(), first);
}

TEST(MatrixMath, ScaleMatricesAreFreshScratchMatricesWithTheScaleOnTheDiagonal)
{
    for (int i = 0; i < 8; ++i)
        GetTempMatrix() = MatrixTranslation({7, 8, 9});
    for (const vec3& scale : {vec3{1, -1, 1}, vec3{-1, 1, 1}, vec3{2, 0.5f, 3}}) {
        const matrix4& m = CreateScaleMatrix(scale.x, scale.y, scale.z);
        EXPECT_EQ(m, MatrixScaling(scale));
        EXPECT_EQ(TransformPoint({1, 2, 3}, m), vec3(scale.x, 2 * scale.y, 3 * scale.z));
    }
    // It comes from the same ring as the translations.
    matrix4* const first = &CreateScaleMatrix(1, 2, 3);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(&CreateTranslationMatrix(0, 0, 0), first);
    EXPECT_EQ(&GetTempMatrix(), first);
}

} // namespace
} // namespace Kelvo
