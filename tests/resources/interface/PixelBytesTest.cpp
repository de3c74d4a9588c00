#include "resources/interface/PixelBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <list>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Callers written for a byte vector see one: sized growth is cleared, copies
// and assignments from any source keep every byte, and the bytes compare with
// a plain vector's.
TEST(PixelBytes, BehavesAsAByteVector)
{
    CPixelBytes sized(5);
    EXPECT_EQ(sized, Bytes(5, 0));

    // Memory that held bytes before is cleared again by a growing resize.
    CPixelBytes reused(8, 0xAB);
    reused.clear();
    reused.resize(8);
    EXPECT_EQ(reused, Bytes(8, 0));
    reused.resize(10, 7);
    EXPECT_EQ(reused, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 7, 7}));

    const Bytes plain{1, 2, 3, 250};
    CPixelBytes fromVector = plain;
    EXPECT_EQ(fromVector, plain);
    EXPECT_EQ(plain, fromVector);
    CPixelBytes copy = fromVector;
    fromVector[0] = 9;
    EXPECT_EQ(copy, plain);
    const CPixelBytes& itself = copy;
    copy = itself;
    EXPECT_EQ(copy, plain);

    const std::list<std::uint8_t> listed{4, 5, 6};
    const std::array<std::uint8_t, 3> arrayed{4, 5, 6};
    CPixelBytes assigned;
    assigned.assign(listed.begin(), listed.end());
    EXPECT_EQ(assigned, (Bytes{4, 5, 6}));
    assigned.assign(plain.data(), plain.data() + 2);
    EXPECT_EQ(assigned, (Bytes{1, 2}));
    EXPECT_EQ(CPixelBytes(arrayed.begin(), arrayed.end()), (Bytes{4, 5, 6}));
    assigned = {8, 9};
    EXPECT_EQ(assigned, (Bytes{8, 9}));
    assigned.assign(3, 1);
    EXPECT_EQ(assigned, (Bytes{1, 1, 1}));
    EXPECT_FALSE(assigned == (Bytes{1, 1}));

    CPixelBytes moved = std::move(copy);
    EXPECT_EQ(moved, plain);
}

// Sizing for overwrite keeps what the bytes already held and only adds room.
TEST(PixelBytes, ResizeForOverwriteKeepsTheBytesThere)
{
    CPixelBytes bytes{1, 2, 3};
    bytes.ResizeForOverwrite(2);
    EXPECT_EQ(bytes, (Bytes{1, 2}));
    bytes.ResizeForOverwrite(1000);
    ASSERT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
}

} // namespace
} // namespace Kelvo
