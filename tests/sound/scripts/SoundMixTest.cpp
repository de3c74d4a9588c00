#include "sound/scripts/SoundMix.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(SoundPan, CombinesBaseAndOwnPans)
{
    struct Case { float base, pan, expected; };
    const Case cases[] = {
        {0.5f, 0.5f, 0.75f}, {-0.5f, 0.5f, 0.0f}, {0.0f, 0.3f, 0.3f},  {0.3f, 0.0f, 0.3f},
        {0.0f, -0.7f, -0.7f}, {-0.5f, -0.5f, -0.75f}, {1.0f, -1.0f, 0.0f}, {3.0f, 0.0f, 1.0f},
        {0.0f, -3.0f, -1.0f}, {5.0f, 5.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CombinePan(c.base, c.pan), c.expected, 1e-6f) << c.base << " with " << c.pan;
}

TEST(SoundTimes, GivenTimesStayAgainstInheritedOnes)
{
    CSoundTimes times;
    EXPECT_EQ(times.Get(ESoundTime::FadeIn), 0.0f);
    EXPECT_EQ(times.Get(ESoundTime::FadeOut), 0.0f);
    EXPECT_EQ(times.Get(ESoundTime::ForcedEnd), 2.0f);

    times.Give(ESoundTime::FadeOut, 0.2f);
    times.Inherit(ESoundTime::FadeOut, 1.5f);
    times.Inherit(ESoundTime::FadeIn, 0.7f);
    EXPECT_EQ(times.Get(ESoundTime::FadeOut), 0.2f);
    EXPECT_TRUE(times.IsGiven(ESoundTime::FadeOut));
    EXPECT_EQ(times.Get(ESoundTime::FadeIn), 0.7f);
    EXPECT_FALSE(times.IsGiven(ESoundTime::FadeIn));
    EXPECT_FALSE(times.IsGiven(ESoundTime::ForcedEnd));
}

} // namespace
} // namespace Kelvo
