#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "core/base/MathUtils.h"

namespace Kelvo {
namespace {

TEST(MathUtilsTest, TruncationIsDefinedForEveryDouble)
{
    struct SCase
    {
        double Value;
        int32_t As32;
        int64_t As64;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const SCase cases[] = {{2.9, 2, 2},
                           {-2.9, -2, -2},
                           {1e20, INT32_MAX, INT64_MAX},
                           {-1e20, INT32_MIN, INT64_MIN},
                           {nan, 0, 0},
                           {inf, INT32_MAX, INT64_MAX},
                           {-inf, INT32_MIN, INT64_MIN},
                           {2147483648.0, INT32_MAX, 2147483648LL}};
    for (const SCase& c : cases) {
        EXPECT_EQ(TruncateToInt32(c.Value), c.As32) << c.Value;
        EXPECT_EQ(TruncateToInt64(c.Value), c.As64) << c.Value;
    }
    const std::pair<double, uint32_t> unsignedCases[] = {
        {2.9, 2u}, {-0.5, 0u}, {nan, 0u}, {4294967295.5, UINT32_MAX}, {4294967296.0, UINT32_MAX}, {inf, UINT32_MAX}};
    for (const auto& [value, expected] : unsignedCases)
        EXPECT_EQ(TruncateToUInt32(value), expected) << value;
    EXPECT_EQ(NarrowToFloat(1e300), HUGE_VALF);
    EXPECT_EQ(NarrowToFloat(-1e300), -HUGE_VALF);
    EXPECT_FLOAT_EQ(NarrowToFloat(0.1), 0.1f);
    EXPECT_TRUE(std::isnan(NarrowToFloat(nan)));
}

// Stored sizes reach the pixel rounding: beyond the int range it saturates
// like the truncations, and NaN gives 0, on every compiler.
TEST(MathUtilsTest, RoundingHalfUpSaturatesOutsideTheIntRange)
{
    const std::pair<float, int32_t> cases[] = {{2.5f, 3},
                                               {2.49f, 2},
                                               {-0.4f, 0},
                                               {1e30f, INT32_MAX},
                                               {-1e30f, INT32_MIN},
                                               {std::numeric_limits<float>::quiet_NaN(), 0},
                                               {std::numeric_limits<float>::infinity(), INT32_MAX},
                                               {-std::numeric_limits<float>::infinity(), INT32_MIN}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundHalfUp(value), expected) << value;
}

TEST(MathUtilsTest, BitSetsCountFromTheTop)
{
    EXPECT_EQ(CountSetBits(0), 0);
    EXPECT_EQ(CountSetBits(0xF0F0u), 8);
    EXPECT_EQ(SelectSetBit(1, 1), 31);
    EXPECT_EQ(SelectSetBit(0x80000000u, 1), 0);
    EXPECT_EQ(SelectSetBit(0x80000001u, 2), 31);
    EXPECT_EQ(SelectSetBit(0x1u, 2), -1);
    EXPECT_EQ(ReverseBits8(0x01), 0x80u);
    EXPECT_EQ(ReverseBits8(0x1C6), 0x63u);
}

TEST(MathUtilsTest, DirectionsNeedAClearlyDominantAxis)
{
    struct SCase
    {
        vec2 V;
        int Expected;
    };
    const SCase cases[] = {{vec2(0, 0), 4},  {vec2(1, 1), 4},  {vec2(0, -3), 2}, {vec2(0, 3), 3},
                           {vec2(2, 1), 1},  {vec2(-2, 1), 0}, {vec2(-1, -1), 4}};
    for (const SCase& c : cases)
        EXPECT_EQ(ClassifyDirection(c.V), c.Expected) << c.V.x << "," << c.V.y;
}

TEST(MathUtilsTest, LoadProgressWeighsItsStages)
{
    EXPECT_FLOAT_EQ(WeightedLoadProgress(0, 0, 0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(WeightedLoadProgress(0, 1, 0, 0, 0), 80.0f);
    EXPECT_NEAR(WeightedLoadProgress(1, 1, 1, 1, 1), 110.0f, 1e-4f);
}

TEST(MathUtilsTest, RectanglesOverlapOnlyWhereBothHaveArea)
{
    struct SCase
    {
        const char* what;
        rect a, b, expected;
    };
    const SCase cases[] = {
        {"crossing", {0, 0, 10, 10}, {5, 4, 20, 8}, {5, 4, 10, 8}},
        {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},
        {"apart", {0, 0, 10, 10}, {11, 0, 20, 10}, {}},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, {}},
        {"no height", {0, 0, 10, 0}, {0, -5, 10, 5}, {}},
        {"crossed corners", {10, 10, 0, 0}, {0, 0, 10, 10}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const rect overlap = IntersectRects(c.a, c.b);
        EXPECT_EQ(overlap.x0, c.expected.x0);
        EXPECT_EQ(overlap.y0, c.expected.y0);
        EXPECT_EQ(overlap.x1, c.expected.x1);
        EXPECT_EQ(overlap.y1, c.expected.y1);
    }
}

TEST(MathUtilsTest, SnapToIntegerRoundsHalvesAwayFromZero)
{
    const float cases[][2] = {{2.5f, 3.0f}, {-2.5f, -3.0f}, {2.4999f, 2.0f}, {-0.4f, -0.0f}, {0.5f, 1.0f}, {-7.0f, -7.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(SnapToInteger(c[0]), c[1]) << c[0];
}

} // namespace
} // namespace Kelvo
