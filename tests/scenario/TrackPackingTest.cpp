#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "scenario/FireActionsTrack.h"
#include "scenario/TimelineAction.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include <cstring>

namespace Kelvo::Test {
namespace {

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class TrackPacking : public TimelineTest
{
protected:
    std::vector<uint8_t> Save(const std::shared_ptr<CTrack>& track)
    {
        CMemoryStreamWriter writer;
        EXPECT_TRUE(track->SaveCustomData(writer));
        return writer.GetData();
    }
};

TEST_F(TrackPacking, SavingAPackableFloatTrackReplacesItsKeyObjectsByOneRecord)
{
    auto track = MakeTrack("Alpha");
    std::vector<MESK_GUID> ids;
    for (int i = 4; i >= 0; --i)
        ids.push_back(AddKey<CKeyFloat>(track, static_cast<float>(i), "Position", 10.0f * i, i % 3)->GetGUID());
    const std::vector<uint8_t> bytes = Save(track);

    EXPECT_TRUE(track->HasPackedKeys());
    EXPECT_EQ(track->GetChildCount(), 0);
    EXPECT_EQ(track->GetKeyCount(), 5u);
    EXPECT_EQ(track->GetKey(0), nullptr);
    for (const MESK_GUID& id : ids)
        EXPECT_EQ(m_Map->FindObjectById(id), nullptr);

    // Block header, then type 3, count 5, five floats and five (time, mode) pairs in time order.
    ASSERT_EQ(bytes.size(), 8u + 8u + 5 * 4 + 5 * 8);
    EXPECT_EQ(Word(bytes, 0), 8u + 5 * 4 + 5 * 8);
    EXPECT_EQ(Word(bytes, 4), 3u);
    EXPECT_EQ(Word(bytes, 8), 3u);
    EXPECT_EQ(Word(bytes, 12), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(FloatAt(bytes, 16 + 4 * i), 10.0f * i) << i;
        EXPECT_EQ(FloatAt(bytes, 36 + 8 * i), static_cast<float>(i)) << i;
        EXPECT_EQ(Word(bytes, 40 + 8 * i), static_cast<uint32_t>(i % 3)) << i;
    }
    // The packed track still plays.
    track->ApplyKeyAt(3.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 30.0f);
    // A second save writes the same record again.
    EXPECT_EQ(Save(track), bytes);
}

TEST_F(TrackPacking, ALoadedRecordGivesTheTrackItsPackedKeys)
{
    auto source = MakeTrack("Position");
    AddKey<CKeyVec2>(source, 0.0f, "Position", vec2(0, 0));
    AddKey<CKeyVec2>(source, 2.0f, "Position", vec2(8, 4));
    const std::vector<uint8_t> bytes = Save(source);

    auto loaded = MakeTrack("Position");
    CMemoryStreamReader reader(&bytes);
    EXPECT_TRUE(loaded->LoadCustomData(reader, {}));
    ASSERT_TRUE(loaded->HasPackedKeys());
    EXPECT_EQ(loaded->GetKeyCount(), 2u);
    loaded->ApplyKeyAt(1.0f);
    EXPECT_EQ(m_Probe->m_Position, vec2(4, 2));
    EXPECT_TRUE(loaded->SetKeyVec2(1, {0, 0}));
    EXPECT_FALSE(loaded->SetKeyFloat(1, 0.0f));
}

TEST_F(TrackPacking, TracksWhoseKeysHaveNoCommonPackableKindKeepTheirKeyObjects)
{
    auto quaternions = MakeTrack("Turn");
    AddKey<CKeyQuaternion>(quaternions, 0.0f, "Rotation", quaternion{});
    AddKey<CKeyQuaternion>(quaternions, 1.0f, "Rotation", quaternion{});
    EXPECT_EQ(quaternions->GetUniformKeyType(), TRACK_VALUE_QUATERNION);

    auto mixed = MakeTrack("Alpha");
    AddKey<CKeyFloat>(mixed, 0.0f, "Position", 1.0f);
    AddKey<CKeyBool>(mixed, 1.0f, "State", true);
    EXPECT_EQ(mixed->GetUniformKeyType(), TRACK_VALUE_NONE);

    // A fire-action key first would otherwise be passed over and deleted.
    auto leading = MakeTrack("Alpha");
    Make<CKeyFireAction>("Fire", leading);
    AddKey<CKeyFloat>(leading, 1.0f, "Position", 1.0f);
    EXPECT_EQ(leading->GetUniformKeyType(), TRACK_VALUE_NONE);

    for (const auto& track : {quaternions, mixed, leading}) {
        const int children = track->GetChildCount();
        EXPECT_TRUE(Save(track).empty());
        EXPECT_FALSE(track->HasPackedKeys());
        EXPECT_EQ(track->GetChildCount(), children);
    }
}

TEST_F(TrackPacking, NothingPacksWithoutThePermissionOfTheParent)
{
    m_Scenario->m_CanPack = false;
    auto track = MakeTrack("Alpha");
    AddKey<CKeyFloat>(track, 0.0f, "Position", 1.0f);
    EXPECT_TRUE(Save(track).empty());
    EXPECT_FALSE(track->HasPackedKeys());

    m_Scenario->m_CanPack = true;
    auto fire = Make<CFireActionsTrack>("Fire", m_Scenario);
    Make<CKeyFireAction>("Key", fire);
    EXPECT_FALSE(fire->CanPackKeys());
    EXPECT_TRUE(Save(fire).empty());
}

TEST_F(TrackPacking, UniformKindsAreFoundForEveryKeyClass)
{
    struct SCase
    {
        std::shared_ptr<CClassTypeInfo> Type;
        int Kind;
    };
    const SCase cases[] = {{CKeyFloat::GetStaticTypeInfo(), 3},  {CKeyAngle::GetStaticTypeInfo(), 3},
                           {CKeyBaseFloat::GetStaticTypeInfo(), 3}, {CKeyBool::GetStaticTypeInfo(), 5},
                           {CKeyString::GetStaticTypeInfo(), 6}, {CKeyVec2::GetStaticTypeInfo(), 8},
                           {CKeyVec3::GetStaticTypeInfo(), 9},   {CKeyQuaternion::GetStaticTypeInfo(), 10},
                           {CKeyColor::GetStaticTypeInfo(), 11}, {CKeyFireAction::GetStaticTypeInfo(), 0}};
    for (const SCase& c : cases) {
        auto track = MakeTrack("Alpha");
        m_Map->CreateObject("A", c.Type, track);
        m_Map->CreateObject("B", c.Type, track);
        EXPECT_EQ(track->GetUniformKeyType(), c.Kind) << c.Type->GetName();
    }
    EXPECT_EQ(MakeTrack("Alpha")->GetUniformKeyType(), 0);
}

TEST_F(TrackPacking, CorruptBlocksLoadWithoutPackedKeys)
{
    auto track = MakeTrack("Alpha");
    AddKey<CKeyFloat>(track, 0.0f, "Position", 1.0f);
    AddKey<CKeyFloat>(track, 1.0f, "Position", 2.0f);
    const std::vector<uint8_t> bytes = Save(track);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + cut);
        auto loaded = MakeTrack("Alpha");
        CMemoryStreamReader reader(&shorter);
        EXPECT_TRUE(loaded->LoadCustomData(reader, {}));
        EXPECT_FALSE(loaded->HasPackedKeys()) << cut;
    }
    std::vector<uint8_t> otherKind = bytes;
    otherKind[4] = 4;
    auto loaded = MakeTrack("Alpha");
    CMemoryStreamReader reader(&otherKind);
    loaded->LoadCustomData(reader, {});
    EXPECT_FALSE(loaded->HasPackedKeys());
    EXPECT_EQ(reader.GetPosition(), 0u);
}

// The source form writes packed keys as hex; text that is no whole hex
// record, or a record cut short, leaves the track without packed keys.
TEST_F(TrackPacking, SourceFormsWithBrokenPackedKeysLoadWithoutThem)
{
    auto track = MakeTrack("Alpha");
    AddKey<CKeyFloat>(track, 0.0f, "Position", 1.0f);
    AddKey<CKeyFloat>(track, 1.0f, "Position", 2.0f);
    Save(track);
    CXMLNodeEx element;
    element.SetName("OBJECT");
    ASSERT_TRUE(track->SaveXml(element));
    auto packed = element.FindChild("PACKEDKEYS");
    ASSERT_TRUE(packed);
    const std::string whole = packed->GetText();
    for (const std::string& text : {whole, whole.substr(0, whole.size() - 1), whole.substr(0, whole.size() - 2),
                                    "0G" + whole.substr(2), "-3" + whole.substr(2), std::string()}) {
        packed->SetText(text);
        auto loaded = MakeTrack("Alpha");
        EXPECT_TRUE(loaded->LoadXml(&element, {}));
        EXPECT_EQ(loaded->HasPackedKeys(), text == whole) << text;
        EXPECT_EQ(loaded->GetKeyCount(), text == whole ? 2u : 0u) << text;
    }
}

TEST_F(TrackPacking, TheMapCleanUpDropsEmptyTracksAndRedundantMiddleKeys)
{
    auto empty = MakeTrack("Alpha");
    const MESK_GUID emptyId = empty->GetGUID();
    auto withAction = MakeTrack("Alpha");
    Make<CAction>("Wait", withAction);
    auto keys = MakeTrack("Alpha");
    const float values[] = {1, 1, 1, 1, 2, 2, 3};
    for (int i = 0; i < 7; ++i)
        AddKey<CKeyFloat>(keys, static_cast<float>(i), "Position", values[i]);

    m_Map->ReportRemovedObjects(std::make_shared<CMemoryStreamWriter>());
    EXPECT_EQ(m_Map->FindObjectById(emptyId), nullptr);
    EXPECT_NE(m_Map->FindObjectById(withAction->GetGUID()), nullptr);
    ASSERT_EQ(keys->GetKeyCount(), 5u);
    const float times[] = {0, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        float time = -1;
        EXPECT_TRUE(keys->GetKeyTime(i, time));
        EXPECT_EQ(time, times[i]) << i;
    }
}

} // namespace
} // namespace Kelvo::Test
