#include "core/base/MathTypes.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(CatmullRom, PassesThroughTheInnerPointsAndMatchesTheWeightedSum)
{
    EXPECT_FLOAT_EQ(CatmullRom(3.0f, 5.0f, 9.0f, 20.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(CatmullRom(3.0f, 5.0f, 9.0f, 20.0f, 1.0f), 9.0f);
    // 0.5 x ((-t^3 + 2t^2 - t) p0 + (3t^3 - 5t^2 + 2) p1 + (-3t^3 + 4t^2 + t) p2 + (t^3 - t^2) p3) at t = 0.5.
    const float t = 0.5f;
    const float expected = 0.5f * ((-t * t * t + 2 * t * t - t) * 0.0f + (3 * t * t * t - 5 * t * t + 2) * 0.0f +
                                   (-3 * t * t * t + 4 * t * t + t) * 10.0f + (t * t * t - t * t) * 20.0f);
    EXPECT_FLOAT_EQ(CatmullRom(0.0f, 0.0f, 10.0f, 20.0f, t), expected);
    EXPECT_FLOAT_EQ(expected, 4.375f);
}

TEST(CatmullRom, VectorAndColourFormsWorkPerComponent)
{
    const vec2 v = vec2::CatmullRom({0, 1}, {0, 2}, {10, 4}, {20, 8}, 0.25f);
    EXPECT_FLOAT_EQ(v.x, CatmullRom(0, 0, 10, 20, 0.25f));
    EXPECT_FLOAT_EQ(v.y, CatmullRom(1, 2, 4, 8, 0.25f));
    const vec3 w = vec3::CatmullRom({1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}, 0.75f);
    EXPECT_FLOAT_EQ(w.z, CatmullRom(3, 3, 6, 6, 0.75f));
    // Colours are not clamped.
    const color c = color::CatmullRom({0, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 1, 1}, {4, 1, 1, 1}, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 2.0f);
}

TEST(QuaternionSlerp, OppositeSignsTakeTheShortWayAndEqualOnesStay)
{
    const quaternion q{0.0f, 0.0f, 0.70710677f, 0.70710677f};
    const quaternion minus{-q.x, -q.y, -q.z, -q.w};
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        const quaternion r = quaternion::Slerp(q, minus, t);
        EXPECT_NEAR(r.z, q.z, 1e-5f) << t;
        EXPECT_NEAR(r.w, q.w, 1e-5f) << t;
        const quaternion same = quaternion::Slerp(q, q, t);
        EXPECT_NEAR(same.z, q.z, 1e-6f) << t;
        EXPECT_NEAR(same.w, q.w, 1e-6f) << t;
    }
}

TEST(QuaternionSlerp, HalfWayBetweenIdentityAndAQuarterTurnIsAnEighthTurn)
{
    const quaternion identity;
    const quaternion quarter{0.0f, 0.0f, 0.70710677f, 0.70710677f};
    const quaternion half = quaternion::Slerp(identity, quarter, 0.5f);
    EXPECT_NEAR(half.z, 0.38268343f, 1e-5f);
    EXPECT_NEAR(half.w, 0.92387953f, 1e-5f);
}

} // namespace
} // namespace Kelvo
