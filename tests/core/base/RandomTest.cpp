#include "core/base/Random.h"

#include "core/base/Threads.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Kelvo
