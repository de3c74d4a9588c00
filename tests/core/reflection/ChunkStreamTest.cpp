#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"
#include "tests/core/reflection/StoredTestClasses.h"

namespace Kelvo::Test {
namespace {

uint32_t U32(const std::vector<uint8_t>& bytes, size_t at)
{
    return LoadLittleEndian<uint32_t>(bytes.data() + at);
}

std::shared_ptr<IStreamReader> ReaderOver(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "chunks");
}

// Replaces the first occurrence of a byte sequence at or after a position.
void Replace(std::vector<uint8_t>& bytes, size_t from, const std::string& what, const std::string& with)
{
    auto found = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), what.begin(), what.end());
    ASSERT_NE(found, bytes.end()) << what;
    std::copy(with.begin(), with.end(), found);
}

class ChunkStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTypes();
        ASSERT_TRUE(m_Writer.Begin(m_Out));
    }

    std::vector<uint8_t> Finish()
    {
        EXPECT_TRUE(m_Writer.Finish());
        return m_Out->GetData();
    }

    std::shared_ptr<CClassField> Field(const char* name, const char* group = "")
    {
        return CStoredThing::GetStaticTypeInfo()->FindField(name, group);
    }

    std::shared_ptr<CMemoryStreamWriter> m_Out = std::make_shared<CMemoryStreamWriter>();
    CChunkWriter m_Writer;
    CChunkReader m_Reader;
};

TEST_F(ChunkStreamTest, HeaderAndNestedChunkSizes)
{
    ASSERT_TRUE(m_Writer.BeginChunk(7, 1));
    m_Writer.WriteInt(42);
    ASSERT_TRUE(m_Writer.BeginChunk(2, 1));
    m_Writer.WriteShort(1);
    m_Writer.WriteString("ab");
    ASSERT_TRUE(m_Writer.EndChunk());
    m_Writer.WriteByte(9);
    ASSERT_TRUE(m_Writer.EndChunk());
    EXPECT_EQ(m_Writer.GetChunksWritten(), 2u);
    const std::vector<uint8_t> bytes = Finish();

    EXPECT_EQ(U32(bytes, 0), 0x12345678u);
    EXPECT_EQ(bytes[12], 7);
    EXPECT_EQ(bytes[13], 1);
    const uint32_t inner = 6 + 2 + 6;
    EXPECT_EQ(U32(bytes, 24), inner);
    EXPECT_EQ(U32(bytes, 14), 6 + 4 + inner + 1);
    const uint32_t dictionary = 12 + 6 + 4 + inner + 1;
    EXPECT_EQ(U32(bytes, 4), dictionary);
    EXPECT_EQ(U32(bytes, 8), bytes.size());
    // No references: four empty sections, each with its table length.
    ASSERT_EQ(bytes.size(), dictionary + 4 * 8);
    for (uint32_t section = 0; section < 4; ++section) {
        EXPECT_EQ(U32(bytes, dictionary + 8 * section), 0u);
        EXPECT_GT(U32(bytes, dictionary + 8 * section + 4), 1u);
    }
}

TEST_F(ChunkStreamTest, ReaderSkipsOtherKindsAndUnreadRests)
{
    m_Writer.BeginChunk(6, 1);
    m_Writer.WriteInt(1);
    m_Writer.EndChunk();
    m_Writer.BeginChunk(3, 2);
    m_Writer.WriteInt(2);
    m_Writer.WriteInt(3);
    m_Writer.EndChunk();
    m_Writer.BeginChunk(3, 4);
    m_Writer.WriteInt(4);
    m_Writer.EndChunk();
    ASSERT_TRUE(m_Reader.Begin(ReaderOver(Finish())));

    uint8_t version = 0;
    EXPECT_FALSE(m_Reader.ReadChunk(3, version));
    EXPECT_EQ(m_Reader.GetPosition(), 12u + 10u);
    ASSERT_TRUE(m_Reader.ReadChunk(3, version));
    EXPECT_EQ(version, 2);
    uint32_t value = 0;
    EXPECT_EQ(m_Reader.ReadInt(value), 4);
    EXPECT_EQ(value, 2u);
    ASSERT_TRUE(m_Reader.EndChunk());
    ASSERT_TRUE(m_Reader.ReadChunk(3, version));
    EXPECT_EQ(version, 4);
    m_Reader.ReadInt(value);
    EXPECT_EQ(value, 4u);
    // Reads stop at the chunk's end and leave the value as it was.
    EXPECT_EQ(m_Reader.ReadInt(value), 0);
    EXPECT_EQ(value, 4u);
    EXPECT_TRUE(m_Reader.EndChunk());
    EXPECT_FALSE(m_Reader.EndChunk());
}

TEST_F(ChunkStreamTest, DictionaryMapsNumbersBackToRecords)
{
    auto thing = CStoredThing::GetStaticTypeInfo();
    auto derived = CStoredDerived::GetStaticTypeInfo();
    m_Writer.BeginChunk(1, 1);
    EXPECT_EQ(m_Writer.WriteTypeRef(derived), 2);
    EXPECT_EQ(m_Writer.WriteFieldRef(Field("Label", "Texts")), 4);
    EXPECT_EQ(m_Writer.WriteFunctionRef(derived->FindFunction("Open")), 2);
    EXPECT_EQ(m_Writer.WriteTriggerDefRef(thing->FindTriggerDef("OnToggle")), 2);
    // Noting a record twice makes one entry.
    m_Writer.WriteTypeRef(derived);
    m_Writer.EndChunk();
    const std::vector<uint8_t> bytes = Finish();
    // Types: CStoredDerived and the owners CStoredThing (field, event).
    EXPECT_EQ(U32(bytes, U32(bytes, 4)), 2u);

    ASSERT_TRUE(m_Reader.Begin(ReaderOver(bytes)));
    uint8_t version = 0;
    ASSERT_TRUE(m_Reader.ReadChunk(1, version));
    EXPECT_EQ(m_Reader.ReadTypeRef(), derived);
    EXPECT_EQ(m_Reader.ReadFieldRef(), Field("Label", "Texts"));
    EXPECT_EQ(m_Reader.ReadFunctionRef(), derived->FindFunction("Open"));
    EXPECT_EQ(m_Reader.ReadTriggerDefRef(), thing->FindTriggerDef("OnToggle"));
    EXPECT_EQ(m_Reader.ReadTypeRef(), derived);
    // Past the chunk's end nothing resolves.
    EXPECT_EQ(m_Reader.ReadTypeRef(), nullptr);
}

TEST_F(ChunkStreamTest, GuidIsStoredWithoutItsQualifier)
{
    MESK_GUID id;
    id.Data1 = 0x01020304;
    id.Data2 = 0x0506;
    id.Data3 = 0x0708;
    std::memcpy(id.Data4, "ABCDEFGH", 8);
    id.Qualifier = 77;
    m_Writer.BeginChunk(1, 1);
    EXPECT_EQ(m_Writer.WriteGuid(id), 16);
    m_Writer.EndChunk();
    ASSERT_TRUE(m_Reader.Begin(ReaderOver(Finish())));
    uint8_t version = 0;
    ASSERT_TRUE(m_Reader.ReadChunk(1, version));
    MESK_GUID read;
    read.Qualifier = 5;
    EXPECT_EQ(m_Reader.ReadGuid(read), 16);
    id.Qualifier = 0;
    EXPECT_EQ(read, id);
}

TEST_F(ChunkStreamTest, RenamedClassOrChangedValueTypeResolvesToNothing)
{
    auto write = [this](const std::shared_ptr<CClassField>& field, uint32_t value) {
        m_Writer.BeginChunk(1, 2);
        m_Writer.WriteFieldRef(field);
        m_Writer.WriteInt(value);
        m_Writer.EndChunk();
    };
    write(Field("Count"), 11);
    write(Field("Speed"), 22);
    write(CStoredStranger::GetStaticTypeInfo()->FindField("Count"), 33);
    m_Writer.BeginChunk(1, 2);
    m_Writer.WriteTypeRef(CStoredStranger::GetStaticTypeInfo());
    m_Writer.EndChunk();
    std::vector<uint8_t> bytes = Finish();
    const uint32_t dictionary = U32(bytes, 4);
    // "Speed" became an int32 field; CStoredStranger was renamed.
    Replace(bytes, dictionary, std::string("Speed") + '\x09', std::string("Speed") + '\x07');
    Replace(bytes, dictionary, "CStoredStranger", "CStoredStranged");

    ASSERT_TRUE(m_Reader.Begin(ReaderOver(bytes)));
    const std::vector<std::shared_ptr<CClassField>> expected = {Field("Count"), nullptr, nullptr};
    const uint32_t values[] = {11, 22, 33};
    for (size_t i = 0; i < expected.size(); ++i) {
        uint8_t version = 0;
        ASSERT_TRUE(m_Reader.ReadChunk(1, version));
        EXPECT_EQ(m_Reader.ReadFieldRef(), expected[i]) << i;
        uint32_t value = 0;
        m_Reader.ReadInt(value);
        EXPECT_EQ(value, values[i]);
        m_Reader.EndChunk();
    }
    uint8_t version = 0;
    ASSERT_TRUE(m_Reader.ReadChunk(1, version));
    EXPECT_EQ(m_Reader.ReadTypeRef(), nullptr);
}

TEST_F(ChunkStreamTest, PatchesStayInsideTheOpenChunk)
{
    EXPECT_FALSE(m_Writer.PatchInt(1, 12));
    m_Writer.BeginChunk(1, 1);
    const uint32_t position = m_Writer.GetPosition();
    m_Writer.WriteInt(0);
    EXPECT_FALSE(m_Writer.PatchInt(5, position - 1));
    EXPECT_FALSE(m_Writer.PatchInt(5, position + 1));
    EXPECT_TRUE(m_Writer.PatchInt(5, position));
    m_Writer.EndChunk();
    EXPECT_EQ(U32(Finish(), position), 5u);
}

TEST_F(ChunkStreamTest, WriterRefusesSecondBeginAndOpenChunksAtFinish)
{
    EXPECT_FALSE(m_Writer.Begin(std::make_shared<CMemoryStreamWriter>()));
    m_Writer.BeginChunk(1, 1);
    EXPECT_FALSE(m_Writer.Finish());
    m_Writer.EndChunk();
    EXPECT_TRUE(m_Writer.Finish());
    EXPECT_FALSE(m_Writer.Finish());
}

TEST_F(ChunkStreamTest, NestingIsBoundedByTheChunkStack)
{
    for (int i = 0; i < CChunkWriter::kMaxDepth; ++i)
        ASSERT_TRUE(m_Writer.BeginChunk(1, 1));
    EXPECT_FALSE(m_Writer.BeginChunk(1, 1));
    EXPECT_FALSE(m_Writer.EndChunk());
    for (int i = 0; i < CChunkWriter::kMaxDepth; ++i)
        ASSERT_TRUE(m_Writer.EndChunk());
    EXPECT_FALSE(m_Writer.Finish());

    // A stream nesting one chunk deeper than the stack: the deepest is skipped.
    const int depth = CChunkReader::kMaxDepth + 1;
    std::vector<uint8_t> nested(12);
    for (int level = 0; level < depth; ++level) {
        const uint8_t header[] = {1, 1, 0, 0, 0, 0};
        nested.insert(nested.end(), std::begin(header), std::end(header));
        StoreLittleEndian<uint32_t>(6 * (depth - level) + 4, nested.data() + nested.size() - 4);
    }
    nested.resize(nested.size() + 4 + 4 * 8); // the int, then four empty dictionary sections
    StoreLittleEndian<uint32_t>(CChunkWriter::kMagic, nested.data());
    StoreLittleEndian<uint32_t>(static_cast<uint32_t>(nested.size() - 32), nested.data() + 4);
    ASSERT_TRUE(m_Reader.Begin(ReaderOver(nested)));
    uint8_t version = 0;
    for (int i = 0; i < CChunkReader::kMaxDepth; ++i)
        ASSERT_TRUE(m_Reader.ReadChunk(1, version)) << i;
    EXPECT_FALSE(m_Reader.ReadChunk(1, version));
    EXPECT_EQ(m_Reader.GetBytesLeft(), 0u);
    EXPECT_EQ(m_Reader.GetDepth(), CChunkReader::kMaxDepth);
}

struct SCorruption
{
    const char* Name;
    // Changes a valid stream of one chunk (kind 1, an int) at offset 12.
    void (*Apply)(std::vector<uint8_t>& bytes);
    bool BeginSucceeds;
};

class ChunkStreamCorruptionTest : public ::testing::TestWithParam<SCorruption>
{
};

TEST_P(ChunkStreamCorruptionTest, FailsCleanly)
{
    CollectTypes();
    auto out = std::make_shared<CMemoryStreamWriter>();
    CChunkWriter writer;
    writer.Begin(out);
    writer.BeginChunk(1, 1);
    writer.WriteFieldRef(CStoredThing::GetStaticTypeInfo()->FindField("Count"));
    writer.EndChunk();
    ASSERT_TRUE(writer.Finish());
    std::vector<uint8_t> bytes = out->GetData();
    GetParam().Apply(bytes);

    CChunkReader reader;
    ASSERT_EQ(reader.Begin(ReaderOver(bytes)), GetParam().BeginSucceeds);
    if (!GetParam().BeginSucceeds) {
        EXPECT_FALSE(reader.IsActive());
        return;
    }
    uint8_t version = 0;
    EXPECT_FALSE(reader.ReadChunk(1, version));
    EXPECT_EQ(reader.ReadFieldRef(), nullptr);
}

const SCorruption kCorruptions[] = {
    {"WrongMagic", [](std::vector<uint8_t>& b) { b[0] ^= 0xFF; }, false},
    {"ShorterThanTheHeader", [](std::vector<uint8_t>& b) { b.erase(b.begin() + 10, b.end()); }, false},
    {"DictionaryPastTheEnd", [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(0xFFFFFF00u, b.data() + 4); },
     false},
    {"DictionaryInsideTheHeader", [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(4, b.data() + 4); }, false},
    {"DictionaryCut", [](std::vector<uint8_t>& b) { b.erase(b.end() - 3, b.end()); }, false},
    {"HugeDictionaryCount",
     [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(0x7FFFFFFFu, b.data() + LoadLittleEndian<uint32_t>(b.data() + 4)); },
     false},
    {"ChunkSizeBelowItsHeader", [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(3, b.data() + 14); }, true},
    {"ChunkSizePastTheEnd", [](std::vector<uint8_t>& b) { StoreLittleEndian<uint32_t>(0xFFFFFFF0u, b.data() + 14); },
     true},
    {"ChunkKindChanged", [](std::vector<uint8_t>& b) { b[12] = 9; }, true},
};

INSTANTIATE_TEST_SUITE_P(Streams, ChunkStreamCorruptionTest, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Kelvo::Test
