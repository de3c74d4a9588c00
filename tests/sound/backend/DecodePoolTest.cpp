#include "sound/backend/DecodePool.h"
#include "sound/backend/WaveDecoder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo {
namespace {

// Every test starts and ends with an empty free list; a live decoder keeps
// the pool from emptying itself in between.
class DecodePool : public testing::Test
{
protected:
    void SetUp() override
    {
        DecodePoolClear();
        ASSERT_EQ(0u, DecodePoolFreeBytes());
    }
    void TearDown() override { DecodePoolClear(); }

    cWaveDecoder m_Holder;
};

TEST_F(DecodePool, ReusesTheFirstFreeBlockLargeEnough)
{
    void* big = DecodePoolAlloc(4000);
    std::memset(big, 0xAB, 4000);
    DecodePoolFree(big);
    EXPECT_EQ(4000u, DecodePoolFreeBytes());

    void* small = DecodePoolAlloc(1000);
    EXPECT_EQ(big, small);
    EXPECT_EQ(0u, DecodePoolFreeBytes());
    DecodePoolFree(small);
    EXPECT_EQ(4000u, DecodePoolFreeBytes());

    // Too small a block stays on the list and a new one is made.
    void* larger = DecodePoolAlloc(5000);
    EXPECT_NE(big, larger);
    EXPECT_EQ(4000u, DecodePoolFreeBytes());
    DecodePoolFree(larger);
    EXPECT_EQ(9000u, DecodePoolFreeBytes());
    // The most recently freed block is found first.
    EXPECT_EQ(larger, DecodePoolAlloc(10));
    EXPECT_EQ(4000u, DecodePoolFreeBytes());
    DecodePoolFree(larger);
}

TEST_F(DecodePool, KeepsAtMostHalfAMebibyteOfFreeBlocks)
{
    void* first = DecodePoolAlloc(300 * 1024);
    void* second = DecodePoolAlloc(250 * 1024);
    DecodePoolFree(first);
    DecodePoolFree(second);
    EXPECT_EQ(300u * 1024, DecodePoolFreeBytes());
    EXPECT_EQ(first, DecodePoolAlloc(250 * 1024));
    EXPECT_EQ(0u, DecodePoolFreeBytes());
    DecodePoolFree(first);
    DecodePoolClear();

    // Up to 512 KiB exactly is kept; one byte more is not.
    void* most = DecodePoolAlloc(300 * 1024);
    void* rest = DecodePoolAlloc(212 * 1024);
    void* extra = DecodePoolAlloc(1);
    DecodePoolFree(most);
    DecodePoolFree(rest);
    EXPECT_EQ(512u * 1024, DecodePoolFreeBytes());
    DecodePoolFree(extra);
    EXPECT_EQ(512u * 1024, DecodePoolFreeBytes());
    DecodePoolFree(nullptr);
    EXPECT_EQ(512u * 1024, DecodePoolFreeBytes());
}

TEST(DecodePoolLife, EmptiesWhenTheLastDecoderGoes)
{
    DecodePoolClear();
    const int before = DecodePoolLiveDecoders();
    {
        auto decoder = std::make_shared<cWaveDecoder>();
        auto another = decoder->NewInstance();
        EXPECT_EQ(before + 2, DecodePoolLiveDecoders());
        DecodePoolFree(DecodePoolAlloc(1000));
        another.reset();
        EXPECT_EQ(1000u, DecodePoolFreeBytes());
    }
    EXPECT_EQ(before, DecodePoolLiveDecoders());
    if (before == 0) {
        EXPECT_EQ(0u, DecodePoolFreeBytes());
    }
}

TEST(DecodePoolLife, PoolBlocksGoBackWhenTheyGo)
{
    cWaveDecoder holder;
    DecodePoolClear();
    void* data = nullptr;
    {
        cPoolBlock block(32768);
        data = block.Data();
        EXPECT_EQ(32768u, block.Size());
        std::memset(block.Data(), 0, block.Size());
    }
    EXPECT_EQ(32768u, DecodePoolFreeBytes());
    cPoolBlock again(100);
    EXPECT_EQ(data, again.Data());
    DecodePoolClear();
}

} // namespace
} // namespace Kelvo
