#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/FileStream.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;
using Kelvo::Test::TempFolder;

Bytes Written(const std::function<int(IStreamWriter&)>& write, int* result = nullptr)
{
    CMemoryStreamWriter writer;
    const int count = write(writer);
    if (result)
        *result = count;
    return writer.GetData();
}

struct EncodingCase
{
    const char* what;
    std::function<int(IStreamWriter&)> write;
    Bytes bytes;
};

TEST(StreamEncoding, LittleEndianFieldByField)
{
    const EncodingCase cases[] = {
        {"int", [](IStreamWriter& w) { return w.WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"uint", [](IStreamWriter& w) { return w.WriteUInt(0x11223344u); }, {0x44, 0x33, 0x22, 0x11}},
        {"short", [](IStreamWriter& w) { return w.WriteShort(0x1234); }, {0x34, 0x12}},
        {"char", [](IStreamWriter& w) { return w.WriteChar('\xAB'); }, {0xAB}},
        {"bool true", [](IStreamWriter& w) { return w.WriteBool(true); }, {0x01}},
        {"bool false", [](IStreamWriter& w) { return w.WriteBool(false); }, {0x00}},
        {"float", [](IStreamWriter& w) { return w.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double", [](IStreamWriter& w) { return w.WriteDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        {"string", [](IStreamWriter& w) { return w.WriteString("hi"); }, {2, 0, 0, 0, 'h', 'i'}},
        {"empty string", [](IStreamWriter& w) { return w.WriteString(""); }, {0, 0, 0, 0}},
        {"c string", [](IStreamWriter& w) { return w.WriteCString("abc"); }, {'a', 'b', 'c'}},
        {"null c string", [](IStreamWriter& w) { return w.WriteCString(nullptr); }, {}},
        {"string data", [](IStreamWriter& w) { return w.WriteStringData("xy"); }, {'x', 'y'}},
        {"helper", [](IStreamWriter& w) { return StreamWriteString(w, "q"); }, {1, 0, 0, 0, 'q'}},
        {"helper bytes", [](IStreamWriter& w) { return StreamWrite(w, "\x01\x02", 2); }, {1, 2}},
    };
    for (const EncodingCase& c : cases) {
        int result = -99;
        EXPECT_EQ(Written(c.write, &result), c.bytes) << c.what;
        EXPECT_EQ(result, static_cast<int>(c.bytes.size())) << c.what;
    }
}

// The same checks for both readers, over the same bytes.
class Readers : public ::testing::TestWithParam<bool>
{
protected:
    std::unique_ptr<IStreamReader> Over(const Bytes& bytes)
    {
        if (!GetParam())
            return std::make_unique<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "mem");
        const std::string path = folder.Write("stream.bin", std::string(bytes.begin(), bytes.end()));
        auto reader = std::make_unique<CStreamReader>(path);
        EXPECT_TRUE(reader->Open());
        return reader;
    }

    TempFolder folder;
};

TEST_P(Readers, EveryTypeRoundTrips)
{
    const Bytes bytes = Written([](IStreamWriter& w) {
        w.WriteInt(INT32_MIN);
        w.WriteUInt(0xFFFFFFFFu);
        w.WriteShort(-300);
        w.WriteChar('z');
        w.WriteBool(true);
        w.WriteFloat(FLT_MAX);
        w.WriteDouble(3.141592653589793);
        w.WriteString(std::string("a\0b", 3));
        return w.GetPosition();
    });
    auto reader = Over(bytes);
    int32_t i = 0;
    uint32_t u = 0;
    int16_t s = 0;
    char c = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    std::string text;
    EXPECT_EQ(reader->ReadInt(i), 4);
    EXPECT_EQ(reader->ReadUInt(u), 4);
    EXPECT_EQ(reader->ReadShort(s), 2);
    EXPECT_EQ(reader->ReadChar(c), 1);
    EXPECT_EQ(reader->ReadBool(b), 1);
    EXPECT_EQ(reader->ReadFloat(f), 4);
    EXPECT_EQ(reader->ReadDouble(d), 8);
    EXPECT_EQ(StreamReadString(*reader, text), 7);
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(c, 'z');
    EXPECT_TRUE(b);
    EXPECT_EQ(f, FLT_MAX);
    EXPECT_EQ(d, 3.141592653589793);
    EXPECT_EQ(text, std::string("a\0b", 3));
    EXPECT_EQ(reader->GetPosition(), bytes.size());
    EXPECT_EQ(reader->GetSize(), bytes.size());
}

TEST_P(Readers, EmptyStringTakesExactlyFourBytes)
{
    auto reader = Over({0, 0, 0, 0, 0x2A});
    std::string text = "stale";
    EXPECT_EQ(reader->ReadString(text), 4);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader->GetPosition(), 4u);
    uint8_t next = 0;
    EXPECT_EQ(reader->ReadUChar(next), 1);
    EXPECT_EQ(next, 0x2A);
}

TEST_P(Readers, StringCutByTheEndReturnsWhatIsThere)
{
    for (const uint32_t declared : {10u, 0xFFFFFFF0u}) {
        Bytes bytes(4);
        StoreLittleEndian(declared, bytes.data());
        bytes.insert(bytes.end(), {'a', 'b', 'c'});
        auto reader = Over(bytes);
        std::string text;
        EXPECT_EQ(reader->ReadString(text), 7) << declared;
        EXPECT_EQ(text, "abc") << declared;
        EXPECT_EQ(reader->GetPosition(), 7u);
        char more = 0;
        EXPECT_EQ(reader->Read(&more, 1), 0);
    }
}

TEST_P(Readers, ByteValuesAndShortReads)
{
    auto reader = Over({0xFF, 0xFF, 0x02, 0x01, 0x02, 0x03});
    uint8_t byte = 0;
    char c = 0;
    bool b = false;
    EXPECT_EQ(reader->ReadUChar(byte), 1);
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(reader->ReadChar(c), 1);
    EXPECT_EQ(c, '\xFF');
    EXPECT_EQ(reader->ReadBool(b), 1);
    EXPECT_TRUE(b) << "any byte but 0 is true";
    int32_t value = 77;
    EXPECT_EQ(reader->ReadInt(value), 3);
    EXPECT_EQ(value, 77) << "a value is set only when all its bytes came";
    EXPECT_EQ(reader->ReadInt(value), 0);
    EXPECT_TRUE(reader->IsEof());
}

TEST_P(Readers, ReadingIntoAMemoryStream)
{
    auto source = Over({1, 2, 3, 4, 5, 6});
    source->Skip(2);
    std::shared_ptr<IStreamReader> shared = std::move(source);
    CMemoryStreamReader copy(shared, 100, "whole");
    EXPECT_EQ(copy.GetData(), (Bytes{3, 4, 5, 6})) << "the count is bounded by what the source has left";
    EXPECT_EQ(copy.GetName(), "whole");
    EXPECT_EQ(shared.use_count(), 1) << "the source is released";

    shared->Seek(1);
    CMemoryStreamReader part(shared, 2, "part");
    EXPECT_EQ(part.GetData(), (Bytes{2, 3}));
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, Readers, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(StreamHelpers, ReadForwardsToTheReader)
{
    const Bytes bytes = {9, 8, 7};
    CMemoryStreamReader reader(&bytes);
    uint8_t out[4] = {};
    EXPECT_EQ(StreamRead(reader, out, 4), 3);
    EXPECT_EQ(out[2], 7);
}

} // namespace
} // namespace Kelvo
