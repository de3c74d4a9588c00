// Corrupted compiled and stream forms must be read without reading or
// writing out of bounds (the sanitizers watch) and without hanging.
#include <gtest/gtest.h>

#include <random>

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/Trigger.h"
#include "core/base/Log.h"
#include "tests/core/reflection/StoredTestClasses.h"

namespace Kelvo::Test {
namespace {

constexpr int kObjects = 3;

std::vector<std::shared_ptr<CStoredCustom>> MakeObjects()
{
    std::vector<std::shared_ptr<CStoredCustom>> objects;
    for (int i = 0; i < kObjects; ++i) {
        MESK_GUID id;
        id.Data1 = 0xF000 + static_cast<uint32_t>(i);
        auto object = std::static_pointer_cast<CStoredCustom>(CStoredCustom::GetStaticTypeInfo()->CreateInstance(&id, nullptr));
        object->m_Count = i;
        object->m_Label = std::string(static_cast<size_t>(i) * 3, 'x');
        object->m_Numbers = {i, i + 1};
        object->m_Links = {reference_ptr<CRttiClass>(id)};
        object->m_Secret = "secret";
        object->SetObjectFlags(static_cast<uint32_t>(i));
        objects.push_back(object);
    }
    for (int i = 0; i < kObjects; ++i) {
        std::shared_ptr<CTrigger> trigger = objects[i]->GetOrCreateTrigger("OnShow");
        trigger->ConnectFunction(objects[(i + 1) % kObjects], "Show");
        trigger->CreateConnection();
        objects[i]->ConnectTrigger("OnToggle", objects[0], "Toggle");
    }
    return objects;
}

void Mutate(std::vector<uint8_t>& bytes, std::mt19937& random)
{
    auto at = [&](size_t room) { return bytes.size() > room ? random() % (bytes.size() - room) : 0; };
    switch (random() % 5) {
    case 0:
        bytes[at(0)] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
    case 1: {
        static const uint32_t kValues[] = {0, 1, 5, 6, 7, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
        if (bytes.size() >= 4)
            StoreLittleEndian<uint32_t>(kValues[random() % std::size(kValues)], bytes.data() + at(4));
        break;
    }
    case 2:
        bytes.resize(at(0));
        break;
    case 3:
        bytes.insert(bytes.begin() + static_cast<long>(at(0)), static_cast<uint8_t>(random()));
        break;
    default:
        bytes[at(0)] = static_cast<uint8_t>(random());
        break;
    }
}

class StoredFormsFuzzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTypes();
        // The readers say what they skip; thousands of lines say nothing here.
        SetLogSink([](const std::string&) {});
    }
    void TearDown() override { SetLogSink(nullptr); }
};

TEST_F(StoredFormsFuzzTest, CorruptedCompiledBlocks)
{
    std::vector<std::shared_ptr<CStoredCustom>> objects = MakeObjects();
    auto out = std::make_shared<CMemoryStreamWriter>();
    CChunkWriter writer;
    writer.Begin(out);
    for (auto& object : objects)
        object->SaveBinary(writer);
    ASSERT_TRUE(writer.Finish());
    const std::vector<uint8_t> original = out->GetData();

    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = original;
        for (int changes = 1 + static_cast<int>(random() % 3); changes > 0; --changes)
            Mutate(bytes, random);
        CChunkReader reader;
        if (!reader.Begin(std::make_shared<CMemoryStreamReader>(&bytes)))
            continue;
        for (int i = 0; i < kObjects; ++i) {
            auto read = MakeObjects()[0];
            read->LoadBinary(reader, {});
            ASSERT_LE(reader.GetPosition(), bytes.size());
        }
    }
}

TEST_F(StoredFormsFuzzTest, CorruptedStreamRecords)
{
    std::vector<std::shared_ptr<CStoredCustom>> objects = MakeObjects();
    CMemoryStreamWriter out;
    for (auto& object : objects) {
        uint32_t written = 0;
        object->SaveStream(out, written);
    }
    const std::vector<uint8_t> original = out.GetData();

    std::mt19937 random(54321);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = original;
        for (int changes = 1 + static_cast<int>(random() % 3); changes > 0; --changes)
            Mutate(bytes, random);
        CMemoryStreamReader reader(&bytes);
        for (int i = 0; i < kObjects; ++i) {
            auto read = MakeObjects()[0];
            const uint32_t before = reader.GetPosition();
            uint32_t consumed = 0;
            read->LoadStream(reader, {}, consumed);
            ASSERT_EQ(reader.GetPosition(), before + consumed);
        }
    }
}

} // namespace
} // namespace Kelvo::Test
