#include "core/filesystem/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

struct MoveCase
{
    uint32_t from;
    int skip;
    uint32_t expected;
};

TEST(CMemoryStreamReader, SkipAddsUnsignedAndClampsToTheEnd)
{
    const Bytes bytes(10);
    const MoveCase cases[] = {
        {2, 3, 5}, {5, -2, 3}, {2, -2, 0}, {2, -5, 10}, {2, 100, 10}, {10, 0, 10}, {0, -1, 10},
    };
    for (const MoveCase& c : cases) {
        CMemoryStreamReader reader(&bytes);
        reader.Seek(c.from);
        reader.Skip(c.skip);
        EXPECT_EQ(reader.GetPosition(), c.expected) << c.from << " + " << c.skip;
        EXPECT_EQ(reader.IsEof(), c.expected == 10);
    }
    CMemoryStreamReader reader(&bytes);
    reader.Seek(100);
    EXPECT_EQ(reader.GetPosition(), 10u);
    reader.Seek(4);
    EXPECT_EQ(reader.GetPosition(), 4u);
}

TEST(CMemoryStreamReader, ReadsClampToTheEnd)
{
    CMemoryStreamReader reader("\x01\x02\x03", 3, "name");
    EXPECT_EQ(reader.GetName(), "name");
    uint8_t out[5] = {9, 9, 9, 9, 9};
    reader.Skip(1);
    EXPECT_EQ(reader.Read(out, 5), 2);
    EXPECT_EQ(Bytes(out, out + 5), (Bytes{2, 3, 9, 9, 9})) << "the rest of the destination stays";
    EXPECT_EQ(reader.Read(out, 5), 0);
    EXPECT_EQ(reader.Read(out, -1), 0);
    EXPECT_TRUE(reader.IsEof());
}

TEST(CMemoryStreamReader, ReadsTheCallersVectorInPlace)
{
    Bytes bytes = {1, 2, 3};
    CMemoryStreamReader reader(&bytes, "caller");
    EXPECT_EQ(&reader.GetData(), &bytes);
    reader.Seek(3);
    bytes.resize(1); // shrunk behind the reader's back
    uint8_t out = 0;
    EXPECT_EQ(reader.Read(&out, 1), 0);
    EXPECT_EQ(reader.GetPosition(), 1u);

    CMemoryStreamReader empty(static_cast<const Bytes*>(nullptr));
    EXPECT_EQ(empty.GetSize(), 0u);
    EXPECT_TRUE(empty.IsEof());
    EXPECT_EQ(empty.GetName(), "");
}

TEST(CMemoryStreamWriter, AppendsAndCountsWhatItWrote)
{
    CMemoryStreamWriter writer;
    EXPECT_GE(writer.GetData().capacity(), 4096u);
    EXPECT_EQ(writer.WriteInt(1), 4);
    EXPECT_EQ(writer.Append("ab", 2), 2);
    EXPECT_EQ(writer.Write(nullptr, 3), 0);
    EXPECT_EQ(writer.GetPosition(), 6u);

    Bytes target = {7};
    CMemoryStreamWriter appending(&target);
    EXPECT_EQ(appending.WriteChar('x'), 1);
    EXPECT_EQ(target, (Bytes{7, 'x'}));
    EXPECT_EQ(appending.GetPosition(), 2u);
}

TEST(CMemoryStreamWriter, WriteAtOverwritesInPlaceAndGrowsLikeAFile)
{
    Bytes target;
    CMemoryStreamWriter writer(&target);
    writer.WriteUInt(0); // a placeholder
    writer.WriteStringData("data");
    EXPECT_EQ(writer.WriteAt(0, "\x04\x00\x00\x00", 4), 4);
    EXPECT_EQ(target, (Bytes{4, 0, 0, 0, 'd', 'a', 't', 'a'}));
    EXPECT_EQ(writer.GetPosition(), 8u);

    EXPECT_EQ(writer.WriteAt(10, "zz", 2), 2);
    EXPECT_EQ(target, (Bytes{4, 0, 0, 0, 'd', 'a', 't', 'a', 0, 0, 'z', 'z'}));
    EXPECT_EQ(writer.WriteChar('!'), 1);
    EXPECT_EQ(target.back(), '!');
}

} // namespace
} // namespace Kelvo
