#include "core/base/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kelvo {
namespace {

TEST(MathTypes, SetNormalizedScalesToUnitLength)
{
    vec3 v;
    EXPECT_EQ(&v.SetNormalized({3, 0, 4}), &v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(MathTypes, SetNormalizedOfAZeroSourceLeavesTheVector)
{
    vec3 v{1, 2, 3};
    v.SetNormalized({0, 0, 0});
    EXPECT_EQ(v, (vec3{1, 2, 3}));
    vec3 zero;
    zero.SetNormalized(zero);
    EXPECT_EQ(zero, vec3{});
}

struct PackCase
{
    color value;
    std::uint32_t argb;
};

class ColorPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(ColorPacking, TruncatesEachChannelTimes255)
{
    EXPECT_EQ(GetParam().value.ToARGB(), GetParam().argb);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorPacking,
    ::testing::Values(PackCase{{1, 1, 1, 1}, 0xFFFFFFFFu}, PackCase{{0, 0, 0, 0}, 0x00000000u},
                      PackCase{{1, 0, 0, 0.5f}, 0x7FFF0000u}, PackCase{{0.2f, 0.4f, 0.6f, 1}, 0xFF336699u},
                      PackCase{{0.999f, 0, 0, 0}, 0x00FE0000u},
                      // Outside 0 to 1: the low byte of the truncated value.
                      PackCase{{2, 0, 0, 0}, 0x00FE0000u}, PackCase{{-1, 0, 0, 0}, 0x00010000u},
                      PackCase{{kNaN, kInf, -kInf, 1e30f}, 0xFF00FF00u}));

} // namespace
} // namespace Kelvo
