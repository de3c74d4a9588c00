#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include <algorithm>
#include <tuple>

namespace Kelvo::Test {
namespace {

enum class EForm
{
    Source,
    Compiled,
    Stream,
};

class TrackMapFiles : public TimelineTest, public ::testing::WithParamInterface<EForm>
{
protected:
    std::vector<uint8_t> SaveMap(const std::shared_ptr<CHierarchy>& map)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        if (GetParam() == EForm::Source)
            EXPECT_TRUE(map->SaveXmlDocument(writer));
        else if (GetParam() == EForm::Compiled)
            EXPECT_TRUE(map->SaveBinary(writer));
        else
            map->SaveSubtreeStream(writer, map->GetRoot());
        return writer->GetData();
    }
    void LoadMap(const std::shared_ptr<CHierarchy>& map, const std::vector<uint8_t>& bytes)
    {
        auto reader = std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map");
        if (GetParam() == EForm::Compiled) {
            map->ReloadFromMemory(reader, false);
            return;
        }
        if (GetParam() == EForm::Stream) {
            map->LoadObjectsFromMemory(reader, map->GetRoot());
            return;
        }
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(reader, 0);
        map->LoadSourceReset(document, false);
    }
    // The fixture's map emptied and the bytes read into a new map.
    std::shared_ptr<CHierarchy> ReloadInNewMap(const std::vector<uint8_t>& bytes)
    {
        m_Probe.reset();
        m_Scenario.reset();
        m_Map->Clear();
        auto loaded = CHierarchy::Create(false);
        LoadMap(loaded, bytes);
        return loaded;
    }
};

// The binary forms carry the custom data, so their saves pack; the source
// form keeps the key objects.
TEST_P(TrackMapFiles, ASavedMapCarriesItsKeysAndLoadsThemBack)
{
    const bool packs = GetParam() != EForm::Source;
    auto packed = MakeTrack("Alpha");
    for (int i = 0; i < 3; ++i)
        AddKey<CKeyFloat>(packed, static_cast<float>(i), "Position", 10.0f * i);
    auto kept = MakeTrack("Turn");
    AddKey<CKeyQuaternion>(kept, 0.0f, "Rotation", quaternion{});
    AddKey<CKeyQuaternion>(kept, 1.0f, "Rotation", quaternion{});
    const std::string packedName = packed->GetName();
    const std::string keptName = kept->GetName();

    const std::vector<uint8_t> bytes = SaveMap(m_Map);
    EXPECT_EQ(packed->GetChildCount(), packs ? 0 : 3);
    EXPECT_EQ(kept->GetChildCount(), 2);
    auto loaded = ReloadInNewMap(bytes);
    auto scenario = loaded->GetRoot()->FindChild("Scenario");
    ASSERT_TRUE(scenario);
    auto track = std::dynamic_pointer_cast<CTrack>(scenario->FindChild(packedName));
    ASSERT_TRUE(track);
    EXPECT_EQ(track->HasPackedKeys(), packs);
    EXPECT_EQ(track->GetChildCount(), packs ? 0 : 3);
    EXPECT_EQ(track->GetKeyCount(), 3u);
    auto probe = std::dynamic_pointer_cast<CTimelineProbe>(loaded->GetRoot()->FindChild("Probe"));
    ASSERT_TRUE(probe);
    EXPECT_TRUE(track->ApplyKeyAt(1.5f));
    EXPECT_FLOAT_EQ(probe->m_Alpha, 15.0f);
    auto other = std::dynamic_pointer_cast<CTrack>(scenario->FindChild(keptName));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetKeyCount(), 2u);
    EXPECT_FALSE(other->HasPackedKeys());
    loaded->Clear();
}

// A float track's keys as (time, blend mode, value), packed or not.
std::vector<std::tuple<float, int, float>> FloatKeys(CTrack& track)
{
    std::vector<std::tuple<float, int, float>> keys;
    for (int i = 0; i < static_cast<int>(track.GetKeyCount()); ++i) {
        float time = -1.0f;
        int mode = -1;
        float value = -1.0f;
        track.GetKeyTime(i, time);
        track.GetKeyBlendMode(i, mode);
        track.GetKeyFloat(i, value);
        keys.emplace_back(time, mode, value);
    }
    return keys;
}

// Objects copied after a load, as the game copies pieces from templates, and
// the source form written from a loaded map: each holds the keys the binary
// forms packed into the track.
TEST_P(TrackMapFiles, CopiesAndSourceDocumentsOfALoadedMapKeepTheTrackKeys)
{
    auto track = MakeTrack("Alpha");
    for (int i = 0; i < 3; ++i)
        AddKey<CKeyFloat>(track, static_cast<float>(i), "Position", 10.0f * i, i == 1 ? BLEND_HOLD : BLEND_LINEAR);
    const std::string trackName = track->GetName();
    const auto expected = FloatKeys(*track);
    ASSERT_EQ(expected.size(), 3u);
    const std::vector<uint8_t> bytes = SaveMap(m_Map);
    track.reset();
    auto loaded = ReloadInNewMap(bytes);
    auto scenario = loaded->GetRoot()->FindChild("Scenario");
    ASSERT_TRUE(scenario);
    auto holder = loaded->CreateObject("Holder", CHierarchyObject::GetStaticTypeInfo(), nullptr);
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "stream copy" : "source copy");
        auto copy = deep ? loaded->CloneObjectDeep(scenario, holder, nullptr)
                         : loaded->CloneObject(scenario, holder, nullptr);
        ASSERT_TRUE(copy);
        auto copied = std::dynamic_pointer_cast<CTrack>(copy->FindChild(trackName));
        ASSERT_TRUE(copied);
        EXPECT_EQ(FloatKeys(*copied), expected);
        auto probe = std::dynamic_pointer_cast<CTimelineProbe>(loaded->GetRoot()->FindChild("Probe"));
        ASSERT_TRUE(probe);
        EXPECT_TRUE(copied->ApplyKeyAt(0.5f));
        EXPECT_FLOAT_EQ(probe->m_Alpha, 5.0f);
    }

    auto written = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(loaded->SaveXmlDocument(written));
    scenario.reset();
    holder.reset();
    loaded->Clear();
    auto again = CHierarchy::Create(false);
    auto reader = std::make_shared<CMemoryStreamReader>(written->GetData().data(),
                                                        static_cast<uint32_t>(written->GetData().size()), "map");
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(reader, 0);
    again->LoadSourceReset(document, false);
    auto reread = std::dynamic_pointer_cast<CTrack>(again->FindObjectByPath("Scenario." + trackName));
    ASSERT_TRUE(reread);
    EXPECT_EQ(FloatKeys(*reread), expected);
    again->Clear();
}

// The ids a binary map file lists at its head, and those of its object
// records in the order they nest, each read as the loaders read them.
struct SStoredIds
{
    std::vector<MESK_GUID> table;
    std::vector<MESK_GUID> records;
};

void ReadCompiledRecord(CChunkReader& reader, std::vector<MESK_GUID>& ids)
{
    uint8_t version = 0;
    ASSERT_TRUE(reader.ReadChunk(2, version));
    reader.ReadTypeRef();
    std::string name;
    reader.ReadString(name);
    MESK_GUID id;
    reader.ReadGuid(id);
    ids.push_back(id);
    uint16_t flags = 0;
    reader.ReadShort(flags);
    if (reader.ReadChunk(3, version))
        reader.EndChunk();
    uint16_t children = 0;
    reader.ReadShort(children);
    for (uint16_t i = 0; i < children; ++i)
        ReadCompiledRecord(reader, ids);
    reader.EndChunk();
}

SStoredIds ReadCompiledIds(const std::vector<uint8_t>& bytes)
{
    SStoredIds stored;
    CChunkReader reader;
    uint8_t version = 0;
    uint32_t count = 0;
    uint32_t roots = 0;
    if (!reader.Begin(std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map")) ||
        !reader.ReadChunk(7, version) || reader.ReadInt(count) != 4)
        return stored;
    stored.table.resize(count);
    for (MESK_GUID& id : stored.table)
        reader.ReadGuid(id);
    if (reader.ReadInt(roots) == 4 && roots == 1)
        ReadCompiledRecord(reader, stored.records);
    return stored;
}

MESK_GUID ReadStreamId(IStreamReader& stream)
{
    uint8_t bytes[MESK_GUID::kByteSize] = {};
    stream.Read(bytes, MESK_GUID::kByteSize);
    return MESK_GUID::FromBytes(bytes);
}

void ReadStreamRecord(IStreamReader& stream, std::vector<MESK_GUID>& ids)
{
    uint8_t kind = 0, version = 0;
    uint32_t size = 0;
    stream.ReadUChar(kind);
    stream.ReadUChar(version);
    stream.ReadUInt(size);
    ASSERT_EQ(kind, 2);
    std::string name, className;
    stream.ReadString(name);
    stream.ReadString(className);
    ids.push_back(ReadStreamId(stream));
    stream.Skip(1);
    // The field block is a record of its own, passed over by its size.
    const uint32_t fields = stream.GetPosition();
    stream.Skip(2);
    uint32_t fieldBytes = 0;
    stream.ReadUInt(fieldBytes);
    stream.Seek(fields + fieldBytes);
    uint32_t children = 0;
    stream.ReadUInt(children);
    for (uint32_t i = 0; i < children; ++i)
        ReadStreamRecord(stream, ids);
}

SStoredIds ReadStreamIds(const std::vector<uint8_t>& bytes)
{
    SStoredIds stored;
    CMemoryStreamReader stream(bytes.data(), static_cast<uint32_t>(bytes.size()), "map");
    stream.Skip(6);
    uint32_t count = 0;
    uint32_t roots = 0;
    stream.ReadUInt(count);
    for (uint32_t i = 0; i < count && !stream.IsEof(); ++i)
        stored.table.push_back(ReadStreamId(stream));
    if (stream.ReadUInt(roots) == 4 && roots == 1)
        ReadStreamRecord(stream, stored.records);
    return stored;
}

// The first save of a map whose track packs its keys: the id table at the
// head of the file names exactly the objects whose records follow, in the
// order the records nest, and none of the packed keys.
TEST_P(TrackMapFiles, TheFirstSaveListsExactlyTheIdsOfItsRecords)
{
    if (GetParam() == EForm::Source)
        GTEST_SKIP() << "the source form has no id table";
    auto packed = MakeTrack("Alpha");
    for (int i = 0; i < 3; ++i)
        AddKey<CKeyFloat>(packed, static_cast<float>(i), "Position", 10.0f * i);
    auto kept = MakeTrack("Turn");
    AddKey<CKeyQuaternion>(kept, 0.0f, "Rotation", quaternion{});
    std::vector<MESK_GUID> packedKeys;
    for (int i = 0; i < packed->GetChildCount(); ++i)
        packedKeys.push_back(packed->GetChild(i)->GetGUID());
    ASSERT_EQ(packedKeys.size(), 3u);
    const MESK_GUID keptKey = kept->GetChild(0)->GetGUID();

    const std::vector<uint8_t> bytes = SaveMap(m_Map);
    ASSERT_TRUE(packed->HasPackedKeys());
    const SStoredIds stored = GetParam() == EForm::Compiled ? ReadCompiledIds(bytes) : ReadStreamIds(bytes);
    EXPECT_EQ(stored.table.size(), stored.records.size());
    EXPECT_TRUE(stored.table == stored.records);
    // Ids compared without the layer qualifier, which the compiled form leaves out.
    const auto listed = [&stored](const MESK_GUID& wanted) {
        return std::any_of(stored.table.begin(), stored.table.end(), [&wanted](const MESK_GUID& id) {
            return id.Data1 == wanted.Data1 && id.Data2 == wanted.Data2 && id.Data3 == wanted.Data3 &&
                   std::equal(std::begin(id.Data4), std::end(id.Data4), std::begin(wanted.Data4));
        });
    };
    for (const MESK_GUID& key : packedKeys)
        EXPECT_FALSE(listed(key)) << "a packed key";
    EXPECT_TRUE(listed(keptKey)) << "the key of the track that keeps its keys";
}

std::string FormName(const ::testing::TestParamInfo<EForm>& info)
{
    switch (info.param) {
    case EForm::Source:
        return "Source";
    case EForm::Compiled:
        return "Compiled";
    case EForm::Stream:
        break;
    }
    return "Stream";
}

INSTANTIATE_TEST_SUITE_P(Forms, TrackMapFiles, ::testing::Values(EForm::Source, EForm::Compiled, EForm::Stream),
                         FormName);

} // namespace
} // namespace Kelvo::Test
