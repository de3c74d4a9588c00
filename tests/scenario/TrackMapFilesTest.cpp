#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/scenario/ScenarioTestSupport.h"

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
    m_Probe.reset();
    m_Scenario.reset();
    m_Map->Clear();

    auto loaded = CHierarchy::Create(false);
    LoadMap(loaded, bytes);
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
