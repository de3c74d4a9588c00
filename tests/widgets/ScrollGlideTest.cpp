#include "widgets/ScrollGlide.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo {
namespace {

constexpr float kRange = 600.0f;

TEST(ScrollGlideTest, FastReleasesGlideTheLongestDistanceAlongARootCurve)
{
    for (float velocity : {950.0f, 2000.0f}) {
        const SScrollGlide glide = SScrollGlide::Plan(0.0f, velocity, kRange, {});
        EXPECT_FLOAT_EQ(glide.m_End, 451.25f);
        EXPECT_FLOAT_EQ(glide.m_Duration, 0.95f);
        EXPECT_TRUE(glide.m_Running);
        EXPECT_NEAR(glide.OffsetAt(0.95f / 4.0f), 451.25f / 2.0f, 1e-3f);
        EXPECT_FLOAT_EQ(glide.OffsetAt(2.0f), 451.25f);
    }
    const SScrollGlide up = SScrollGlide::Plan(500.0f, -475.0f, kRange, {});
    EXPECT_NEAR(up.m_End, 500.0f - 475.0f * 475.0f / 2000.0f, 1e-3f);
}

TEST(ScrollGlideTest, ASlowReleaseStaysPut)
{
    const SScrollGlide glide = SScrollGlide::Plan(120.0f, 0.0f, kRange, {});
    EXPECT_FLOAT_EQ(glide.m_End, 120.0f);
    EXPECT_FLOAT_EQ(glide.m_Duration, 0.0f);
    EXPECT_FLOAT_EQ(glide.OffsetAt(0.0f), 120.0f);
}

TEST(ScrollGlideTest, SnapPointsSpreadBetweenTheOffsets)
{
    struct Case
    {
        SScrollSnap snap;
        std::vector<float> points;
    };
    for (const Case& c : {Case{{true, 0, 0, 3}, {0, 200, 400, 600}}, Case{{true, 100, 100, 2}, {0, 100, 300, 500, 600}},
                          Case{{true, 0, 0, 0}, {0, 600}}}) {
        EXPECT_EQ(SScrollGlide::SnapPoints(kRange, c.snap), c.points);
    }
}

TEST(ScrollGlideTest, SnappedGlidesEndOnTheNearestPoint)
{
    struct Case
    {
        float target;
        float end;
        float duration;
    };
    const SScrollSnap snap{true, 0, 0, 3};
    for (const Case& c : {Case{250, 200, 0.75f}, Case{390, 400, 0.95f}, Case{700, 700, 0.0f}, Case{200, 200, 1.0f}}) {
        // A glide from the target with no speed puts its target there.
        const SScrollGlide glide = SScrollGlide::Plan(c.target, 0.0f, kRange, snap);
        EXPECT_FLOAT_EQ(glide.m_End, c.end) << c.target;
        EXPECT_NEAR(glide.m_Duration, c.duration, 1e-5f) << c.target;
    }
}

} // namespace
} // namespace Kelvo
