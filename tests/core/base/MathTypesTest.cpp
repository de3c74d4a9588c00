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

// Each case's result as a float: booleans as 0 or 1.
constexpr float MathCaseTruth(bool value)
{
    return value ? 1.0f : 0.0f;
}

struct SmallMathCase
{
    const char* m_What;
    float m_Result;
    float m_Expected;
};

TEST(MathTypes, ClampDistanceAndRectangleAnswerAsTheirCallersRelyOn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SmallMathCase cases[] = {
        {"Clamp(5, 0, 1)", Clamp(5.0f, 0.0f, 1.0f), 1.0f},
        {"Clamp(-5, 0, 1)", Clamp(-5.0f, 0.0f, 1.0f), 0.0f},
        {"Clamp(0.25, 0, 1)", Clamp(0.25f, 0.0f, 1.0f), 0.25f},
        // A minimum above the maximum wins.
        {"Clamp(0.5, 1, 0)", Clamp(0.5f, 1.0f, 0.0f), 1.0f},
        {"Clamp(NaN, 0, 1)", Clamp(nan, 0.0f, 1.0f), nan},
        {"Distance (0, 0) to (3, 4)", vec2::Distance({0.0f, 0.0f}, {3.0f, 4.0f}), 5.0f},
        {"Distance (3, 4) to (0, 0)", vec2::Distance({3.0f, 4.0f}, {0.0f, 0.0f}), 5.0f},
        {"Distance (-1, 2) to (-1, 2)", vec2::Distance({-1.0f, 2.0f}, {-1.0f, 2.0f}), 0.0f},
        {"(0, 1) == (-0, 1)", MathCaseTruth(vec2{0.0f, 1.0f} == vec2{-0.0f, 1.0f}), 1.0f},
        {"(NaN, 1) == itself", MathCaseTruth(vec2{nan, 1.0f} == vec2{nan, 1.0f}), 0.0f},
        {"(0, 0, 10, 20) holds (10, 20)", MathCaseTruth(rect{0.0f, 0.0f, 10.0f, 20.0f}.Contains({10.0f, 20.0f})), 1.0f},
        {"(0, 0, 10, 20) holds (0, 0)", MathCaseTruth(rect{0.0f, 0.0f, 10.0f, 20.0f}.Contains({0.0f, 0.0f})), 1.0f},
        {"(0, 0, 10, 20) holds (5, 7)", MathCaseTruth(rect{0.0f, 0.0f, 10.0f, 20.0f}.Contains({5.0f, 7.0f})), 1.0f},
        {"(0, 0, 10, 20) holds (10.5, 5)", MathCaseTruth(rect{0.0f, 0.0f, 10.0f, 20.0f}.Contains({10.5f, 5.0f})), 0.0f},
        {"(0, 0, 10, 20) holds (5, -0.5)", MathCaseTruth(rect{0.0f, 0.0f, 10.0f, 20.0f}.Contains({5.0f, -0.5f})), 0.0f},
        {"(0, 0, 10, 20) holds (NaN, 5)", MathCaseTruth(rect{0.0f, 0.0f, 10.0f, 20.0f}.Contains({nan, 5.0f})), 0.0f},
        {"(0, 0, 0, 20) holds (0, 5)", MathCaseTruth(rect{0.0f, 0.0f, 0.0f, 20.0f}.Contains({0.0f, 5.0f})), 0.0f},
        {"(0, 3, 10, 3) holds (5, 3)", MathCaseTruth(rect{0.0f, 3.0f, 10.0f, 3.0f}.Contains({5.0f, 3.0f})), 0.0f},
        {"(10, 20, 0, 0) holds (5, 5)", MathCaseTruth(rect{10.0f, 20.0f, 0.0f, 0.0f}.Contains({5.0f, 5.0f})), 0.0f},
    };
    for (const SmallMathCase& c : cases) {
        if (std::isnan(c.m_Expected))
            EXPECT_TRUE(std::isnan(c.m_Result)) << c.m_What;
        else
            EXPECT_EQ(c.m_Result, c.m_Expected) << c.m_What;
    }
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
