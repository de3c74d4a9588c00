#include "core/base/Random.h"

#include "core/base/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Kelvo {
namespace {

std::vector<int> Draw(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(NextRandom());
    return values;
}

TEST(EngineRandom, SeededSequencesRepeat)
{
    // The target runtime's sequence for seed 1.
    SeedRandom(1);
    EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    SeedRandom(12345);
    const std::vector<int> first = Draw(100);
    SeedRandom(12345);
    EXPECT_EQ(Draw(100), first);
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, kRandomMax);
    }
}

TEST(EngineRandom, UnitDrawsStepByTenThousandthsAndNeverReachOne)
{
    // From the sequence for seed 1: 41, 18467, 6334.
    SeedRandom(1);
    EXPECT_EQ(RandomUnit(), 0.0041f);
    EXPECT_EQ(RandomUnit(), 0.8467f);
    EXPECT_EQ(RandomUnit(), 0.6334f);

    SeedRandom(99);
    std::vector<float> first;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = RandomUnit();
        first.push_back(value);
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
        highest = std::max(highest, value);
    }
    // The largest step was drawn and stays below one.
    EXPECT_EQ(highest, 0.9999f);
    SeedRandom(99);
    for (float value : first)
        ASSERT_EQ(RandomUnit(), value);
}

TEST(EngineRandom, EachThreadHasItsOwnState)
{
    SeedRandom(777);
    std::vector<int> other;
    ThreadHandle thread;
    ASSERT_TRUE(StartThread(
        thread,
        [](void* data, ThreadHandle*) -> uint32_t {
            *static_cast<std::vector<int>*>(data) = Draw(2);
            return 0;
        },
        0, &other));
    thread.Join();
    // A new thread starts as if seeded with 1; this one is untouched.
    EXPECT_EQ(other, (std::vector<int>{41, 18467}));
    const std::vector<int> here = Draw(3);
    SeedRandom(777);
    EXPECT_EQ(Draw(3), here);
}

// The reproducible generator of the hint search.
class DeterministicRandom : public ::testing::Test
{
protected:
    ~DeterministicRandom() override
    {
        SetEngineRandomDeterministic(false);
        SetEngineRandomSeed(0);
    }
};

TEST_F(DeterministicRandom, StepsItsOwnSeedWhileTheModeIsOn)
{
    SetEngineRandomSeed(5);
    SetEngineRandomDeterministic(true);
    // (5 x 32719 + 3) mod 32749 = 32602; then (32602 x 32719 + 3) mod 32749 = 4413.
    EXPECT_EQ(EngineRandom(100000), 32602);
    EXPECT_EQ(GetEngineRandomSeed(), 32602);
    EXPECT_EQ(EngineRandom(10), 3);
    EXPECT_EQ(GetEngineRandomSeed(), 4413);

    // The same seed gives the same draws, whatever the per-thread sequence did.
    SetEngineRandomSeed(5);
    SeedRandom(99);
    EXPECT_EQ(EngineRandom(100000), 32602);
}

TEST_F(DeterministicRandom, OffItDrawsFromTheEngineSequenceAndLeavesTheSeed)
{
    SetEngineRandomSeed(5);
    SeedRandom(1);
    EXPECT_EQ(EngineRandom(100), 41);
    EXPECT_EQ(EngineRandom(100), 18467 % 100);
    EXPECT_EQ(GetEngineRandomSeed(), 5);
}

TEST_F(DeterministicRandom, AnySeedAndRangeGiveANonNegativeAnswerInRange)
{
    SetEngineRandomDeterministic(true);
    struct Case
    {
        int32_t seed;
        int range;
        int expected;
    };
    const Case cases[] = {
        {-1, 1000, 33}, // -32716 comes back into the modulus's range
        {2147483647, 32749, 11122},
        {-2147483647 - 1, 32749, 21663},
        {7, 0, 0}, // an empty range answers 0
        {7, -3, 0},
    };
    for (const Case& c : cases) {
        SetEngineRandomSeed(c.seed);
        const int value = EngineRandom(c.range);
        EXPECT_EQ(value, c.expected) << c.seed << " " << c.range;
    }
}

} // namespace
} // namespace Kelvo
