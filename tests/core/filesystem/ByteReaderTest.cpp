#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/ByteReader.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/StreamCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Every typed read in one order, with each count and value, then the position.
template <class Reader>
std::string ReadEverything(Reader& reader)
{
    int32_t i = -1;
    uint32_t u = 1;
    int16_t s = -1;
    char c = 'c';
    bool b = false;
    float f = -1.0f;
    double d = -1.0;
    uint8_t byte = 9;
    std::string text = "stale";
    std::string out;
    auto note = [&out](int count, const std::string& value) { out += std::to_string(count) + ":" + value + " "; };
    int count = reader.ReadInt(i);
    note(count, std::to_string(i));
    count = reader.ReadString(text);
    note(count, text);
    count = reader.ReadUInt(u);
    note(count, std::to_string(u));
    count = reader.ReadShort(s);
    note(count, std::to_string(s));
    count = reader.ReadChar(c);
    note(count, std::to_string(int(c)));
    count = reader.ReadBool(b);
    note(count, std::to_string(b));
    count = reader.ReadFloat(f);
    note(count, std::to_string(f));
    count = reader.ReadDouble(d);
    note(count, std::to_string(d));
    count = reader.ReadUChar(byte);
    note(count, std::to_string(byte));
    return out + "@" + std::to_string(reader.GetPosition());
}

Bytes Everything(const std::string& text)
{
    CMemoryStreamWriter writer;
    writer.WriteInt(-7);
    writer.WriteString(text);
    writer.WriteUInt(0xA1B2C3D4u);
    writer.WriteShort(-300);
    writer.WriteChar('q');
    writer.WriteBool(true);
    writer.WriteFloat(2.5f);
    writer.WriteDouble(-0.125);
    writer.Write("\xEE", 1);
    return writer.GetData();
}

TEST(ByteReader, AnswersAsAStreamDoesWhereverTheBytesEnd)
{
    const Bytes whole = Everything("some text");
    // Cut everywhere: in a number, in a string's length and in its text.
    for (size_t size = 0; size <= whole.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        CMemoryStreamReader stream(&bytes, "bytes");
        CByteReader reader;
        const std::string name = "bytes";
        reader.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), &name);
        EXPECT_EQ(ReadEverything(reader), ReadEverything(stream));
    }
}

TEST(ByteReader, StopsAtItsLimitAsABoundedViewDoes)
{
    const Bytes bytes = Everything("abcdef");
    const std::string name = "bytes";
    for (uint32_t limit : {2u, 6u, 10u, 100u}) {
        SCOPED_TRACE(limit);
        const Bytes cut(bytes.begin(), bytes.begin() + std::min<size_t>(limit, bytes.size()));
        CMemoryStreamReader stream(&cut, "bytes");
        CByteReader reader;
        reader.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), &name);
        reader.SetLimit(limit);
        EXPECT_EQ(ReadEverything(reader), ReadEverything(stream));
        reader.Seek(1000);
        EXPECT_EQ(reader.GetPosition(), std::min<uint32_t>(limit, static_cast<uint32_t>(bytes.size())));
    }
}

TEST(ByteReader, SeenAsAStreamItSharesThePosition)
{
    const Bytes bytes = Everything("xyz");
    const std::string name = "bytes";
    CByteReader reader;
    reader.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), &name);
    CByteStreamReader stream(reader);
    int32_t first = 0;
    EXPECT_EQ(stream.ReadInt(first), 4);
    EXPECT_EQ(first, -7);
    std::string text;
    EXPECT_EQ(reader.ReadString(text), 7);
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(stream.GetPosition(), 11u);
    stream.Skip(-100);
    EXPECT_EQ(reader.GetPosition(), 0u);
    reader.SetLimit(6);
    EXPECT_EQ(stream.GetSize(), 6u);
    EXPECT_EQ(stream.GetName(), "bytes");
    stream.Skip(100);
    EXPECT_TRUE(stream.IsEof());
}

TEST(ByteReader, ListCountsAreBoundedByTheBytesLeft)
{
    struct Case { uint32_t stored; uint32_t elementSize; bool fits; };
    const Case cases[] = {{2, 4, true}, {3, 4, false}, {0x80000000u, 1, false}, {100, 0, true}};
    for (const Case& c : cases) {
        Bytes bytes(4 + 8 + 5); // count, two elements of four, and five bytes past the limit
        StoreLittleEndian(c.stored, bytes.data());
        const std::string name = "list";
        CByteReader reader;
        reader.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), &name);
        reader.SetLimit(12);
        uint32_t count = 7;
        int bytesRead = 0;
        EXPECT_EQ(ReadBoundedCount(reader, c.elementSize, count, bytesRead), c.fits) << c.stored;
        EXPECT_EQ(count, c.fits ? c.stored : 0u) << c.stored;
        EXPECT_EQ(bytesRead, 4);
    }
}

} // namespace
} // namespace Kelvo
