#include "newrenderer/Source/LowLevel/MatrixBuilders.h"

#include "core/base/MatrixMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo {
namespace {

TEST(MatrixBuilders, OrthoMapsPixelCornersOntoTheClipSquare)
{
    matrix4 m;
    ASSERT_TRUE(BuildOrthoProjection(m, 800, 600, 0, 2));
    const vec3 topLeft = TransformPoint({0, 0, 0}, m);
    const vec3 bottomRight = TransformPoint({800, 600, 0}, m);
    EXPECT_FLOAT_EQ(topLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, -1.0f);
    EXPECT_FLOAT_EQ(m.m[2][2], -0.5f);
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(m.m[0][1], 0.0f);
}

TEST(MatrixBuilders, BadInputLeavesTheOutputUntouched)
{
    matrix4 marked;
    marked.m[1][2] = 7.0f;
    matrix4 m = marked;
    EXPECT_FALSE(BuildOrthoProjection(m, 0, 600, 0, 1));
    EXPECT_FALSE(BuildOrthoProjection(m, 800, -1, 0, 1));
    EXPECT_FALSE(BuildOrthoProjection(m, std::nanf(""), 600, 0, 1));
    EXPECT_FALSE(BuildPerspectiveProjection(m, 1.0f, 1.0f, 5.0f, 5.0f));
    EXPECT_FALSE(BuildPerspectiveProjection(m, 0.0f, 1.0f, 0.1f, 5.0f));
    EXPECT_EQ(m, marked);
}

TEST(MatrixBuilders, PerspectiveScalesByTheHalfAngleAndDepthRange)
{
    matrix4 m;
    ASSERT_TRUE(BuildPerspectiveProjection(m, 2.0f, 2.0f, 1.0f, 11.0f));
    const float yScale = std::cos(1.0f) / std::sin(1.0f);
    EXPECT_FLOAT_EQ(m.m[1][1], yScale);
    EXPECT_FLOAT_EQ(m.m[0][0], yScale / 2.0f);
    EXPECT_FLOAT_EQ(m.m[2][2], 1.1f);
    EXPECT_FLOAT_EQ(m.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(m.m[3][2], -1.1f);
    EXPECT_FLOAT_EQ(m.m[3][3], 0.0f);
}

TEST(MatrixBuilders, LookAtMovesTheEyeToTheOrigin)
{
    matrix4 m;
    const vec3 eye{3, -2, 5};
    BuildLookAtView(m, eye, {3, -2, 0}, {0, 1, 0});
    const vec3 atEye = TransformPoint(eye, m);
    EXPECT_NEAR(atEye.x, 0.0f, 1e-5f);
    EXPECT_NEAR(atEye.y, 0.0f, 1e-5f);
    EXPECT_NEAR(atEye.z, 0.0f, 1e-5f);
    const vec3 target = TransformPoint({3, -2, 0}, m);
    EXPECT_NEAR(target.z, 5.0f, 1e-5f);
}

TEST(MatrixBuilders, LookAtWithTheEyeOnTheTargetLeavesZeroAxes)
{
    matrix4 m;
    BuildLookAtView(m, {1, 2, 3}, {1, 2, 3}, {0, 1, 0});
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            EXPECT_FALSE(std::isnan(m.m[row][column])) << row << column;
            if (row < 3 && column < 3) {
                EXPECT_EQ(m.m[row][column], 0.0f) << row << column;
            }
        }
    EXPECT_EQ(m.m[3][3], 1.0f);
}

} // namespace
} // namespace Kelvo
