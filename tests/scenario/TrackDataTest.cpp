#include "core/filesystem/MemoryStream.h"
#include "scenario/TrackData.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include <cmath>
#include <cstring>

namespace Kelvo::Test {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return out;
}

uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

std::shared_ptr<CTrackData> Read(const std::vector<uint8_t>& bytes, uint32_t* consumed = nullptr)
{
    CMemoryStreamReader reader(&bytes);
    std::shared_ptr<CTrackData> data = ReadTrackData(reader);
    if (consumed)
        *consumed = reader.GetPosition();
    return data;
}

std::vector<uint8_t> Write(const CTrackData& data)
{
    CMemoryStreamWriter writer;
    const uint32_t written = data.Save(writer);
    EXPECT_EQ(written, writer.GetData().size());
    return writer.GetData();
}

TEST(TrackDataRecord, AFloatRecordRoundTripsInItsLayout)
{
    const std::vector<uint8_t> record =
        Bytes({3, 2, FloatBits(1.5f), FloatBits(-2.0f), FloatBits(0.0f), 1, FloatBits(2.0f), 3});
    std::shared_ptr<CTrackData> data = Read(record);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetKind(), 3);
    EXPECT_EQ(data->GetKeyCount(), 2u);
    float value = 0.0f;
    EXPECT_TRUE(data->GetFloat(1, value));
    EXPECT_EQ(value, -2.0f);
    int mode = 0;
    EXPECT_TRUE(data->GetBlendMode(1, mode));
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(Write(*data), record);
}

TEST(TrackDataRecord, EveryKindRoundTrips)
{
    const std::vector<std::vector<uint8_t>> records = {
        Bytes({5, 0}),
        Bytes({8, 1, FloatBits(1), FloatBits(2), FloatBits(0.5f), 0}),
        Bytes({9, 1, FloatBits(1), FloatBits(2), FloatBits(3), FloatBits(0.5f), 2}),
        Bytes({11, 1, FloatBits(0.1f), FloatBits(0.2f), FloatBits(0.3f), FloatBits(0.4f), FloatBits(7), 1}),
    };
    for (const auto& record : records) {
        std::shared_ptr<CTrackData> data = Read(record);
        ASSERT_TRUE(data) << record[0];
        EXPECT_EQ(Write(*data), record) << record[0];
    }
    std::vector<uint8_t> text = Bytes({6, 2, 2});
    text.insert(text.end(), {'h', 'i'});
    for (uint32_t word : {0u, FloatBits(0), 0u, FloatBits(1), 0u})
        for (int i = 0; i < 4; ++i)
            text.push_back(static_cast<uint8_t>(word >> (8 * i)));
    std::shared_ptr<CTrackData> data = Read(text);
    ASSERT_TRUE(data);
    std::string value = "x";
    EXPECT_TRUE(data->GetString(1, value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(data->GetString(0, value));
    EXPECT_EQ(value, "hi");
    EXPECT_EQ(Write(*data), text);
}

TEST(TrackDataRecord, AnEmptyRecordIsEightBytesAndAppliesNothing)
{
    std::shared_ptr<CTrackData> data = Read(Bytes({3, 0}));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetKeyCount(), 0u);
    EXPECT_EQ(Write(*data).size(), 8u);
}

TEST(TrackDataRecord, KindsWithoutAPackedFormGiveNothingAndConsumeOnlyTheKind)
{
    for (uint32_t kind : {10u, 0u, 2u, 7u, 12u, 0xFFFFFFFFu}) {
        uint32_t consumed = 0;
        EXPECT_FALSE(Read(Bytes({kind, 1, 0, 0, 0}), &consumed)) << kind;
        EXPECT_EQ(consumed, 4u) << kind;
    }
}

TEST(TrackDataRecord, AStoredBoolByteTwoReadsTrueAndIsWrittenAsOne)
{
    std::vector<uint8_t> record = Bytes({5, 2});
    record.insert(record.end(), {2, 0});
    const std::vector<uint8_t> pairs = Bytes({0, 0, FloatBits(1), 0});
    record.insert(record.end(), pairs.begin(), pairs.end());
    std::shared_ptr<CTrackData> data = Read(record);
    ASSERT_TRUE(data);
    bool value = false;
    EXPECT_TRUE(data->GetBool(0, value));
    EXPECT_TRUE(value);
    std::vector<uint8_t> written = Write(*data);
    ASSERT_EQ(written.size(), record.size());
    EXPECT_EQ(written[8], 1);
    EXPECT_EQ(written[9], 0);
}

TEST(TrackDataRecord, TruncatedOrInconsistentRecordsAreRejected)
{
    std::vector<uint8_t> longString = Bytes({6, 1, 1000});
    longString.push_back('a');
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        Bytes({3}),
        {3, 0, 0, 0, 1},
        Bytes({3, 1}),
        Bytes({3, 1, FloatBits(1)}),
        Bytes({3, 1, FloatBits(1), FloatBits(0)}),
        Bytes({3, 0x7FFFFFFF, 0, 0, 0}),
        Bytes({3, 0xFFFFFFFF}),
        Bytes({5, 3, 0, 0}),
        Bytes({11, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        longString,
        Bytes({6, 0x40000000, 0, 0, 0}),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(Read(cases[i])) << "case " << i;
    }
}

class TrackDataApply : public TimelineTest
{
protected:
    std::shared_ptr<CTrackData> FloatData(std::initializer_list<float> values, int mode)
    {
        std::vector<uint32_t> words = {3, static_cast<uint32_t>(values.size())};
        for (float v : values)
            words.push_back(FloatBits(v));
        float time = 0.0f;
        for (size_t i = 0; i < values.size(); ++i) {
            words.push_back(FloatBits(time++));
            words.push_back(static_cast<uint32_t>(mode));
        }
        std::vector<uint8_t> bytes;
        for (uint32_t w : words)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
        return Read(bytes);
    }
    float Applied(const CTrackData& data, int index, float blend, bool expectSet = true)
    {
        m_Probe->m_Alpha = -100.0f;
        EXPECT_EQ(data.ApplyKey(*m_Probe->FindProperty("Alpha", ""), index, blend), expectSet);
        return m_Probe->m_Alpha;
    }
};

TEST_F(TrackDataApply, BlendModesFillTheStretchBetweenKeys)
{
    struct SCase
    {
        int Mode;
        float Blend;
        float Expected;
    };
    const SCase cases[] = {{0, 0.7f, 0.0f}, {4, 0.7f, 0.0f}, {1, 0.25f, 2.5f}, {2, 0.5f, 10.0f},
                           {2, 0.49999f, 0.0f}, {3, 0.5f, CatmullRom(0, 0, 10, 20, 0.5f)}};
    for (const SCase& c : cases) {
        auto data = FloatData({0.0f, 10.0f, 20.0f}, c.Mode);
        ASSERT_TRUE(data);
        EXPECT_FLOAT_EQ(Applied(*data, 0, c.Blend), c.Expected) << c.Mode << " " << c.Blend;
    }
    // At key N - 2 the point after the next is the last key itself.
    auto spline = FloatData({0.0f, 10.0f, 20.0f}, 3);
    EXPECT_FLOAT_EQ(Applied(*spline, 1, 0.5f), CatmullRom(0, 10, 20, 20, 0.5f));
}

TEST_F(TrackDataApply, BlendZeroGivesTheStoredValueWhateverTheMode)
{
    for (int mode : {3, 5, -1, 99}) {
        auto data = FloatData({4.0f, 10.0f}, mode);
        EXPECT_FLOAT_EQ(Applied(*data, 0, 0.0f), 4.0f) << mode;
    }
}

TEST_F(TrackDataApply, AnUnknownModeOrABadIndexLeavesThePropertyAlone)
{
    auto data = FloatData({4.0f, 10.0f}, 5);
    EXPECT_FLOAT_EQ(Applied(*data, 0, 0.5f, false), -100.0f);
    auto linear = FloatData({4.0f, 10.0f}, 1);
    EXPECT_FLOAT_EQ(Applied(*linear, 2, 0.0f, false), -100.0f);
    EXPECT_FLOAT_EQ(Applied(*linear, -1, 0.0f, false), -100.0f);
    auto empty = Read(Bytes({3, 0}));
    EXPECT_FLOAT_EQ(Applied(*empty, 0, 0.0f, false), -100.0f);
}

TEST(TrackDataValues, TypedAccessAnswersOnlyForItsTypeAndRange)
{
    std::shared_ptr<CTrackData> data = Read(Bytes({8, 1, FloatBits(1), FloatBits(2), FloatBits(0), 1}));
    ASSERT_TRUE(data);
    color c(9, 9, 9, 9);
    EXPECT_FALSE(data->GetColor(0, c));
    EXPECT_EQ(c, color(9, 9, 9, 9));
    EXPECT_FALSE(data->SetFloat(0, 1.0f));
    vec2 v;
    EXPECT_FALSE(data->GetVec2(1, v));
    EXPECT_FALSE(data->GetVec2(-1, v));
    EXPECT_TRUE(data->SetVec2(0, {5, 6}));
    EXPECT_TRUE(data->GetVec2(0, v));
    EXPECT_EQ(v, vec2(5, 6));
    EXPECT_TRUE(data->SetBlendMode(0, 42));
    int mode = 0;
    EXPECT_TRUE(data->GetBlendMode(0, mode));
    EXPECT_EQ(mode, 42);
}

TEST(TrackDataValues, EqualityIsExactAndNaNIsNeverEqual)
{
    std::shared_ptr<CTrackData> data =
        Read(Bytes({3, 4, FloatBits(1), FloatBits(1), FloatBits(NAN), FloatBits(NAN), 0, 1, 0, 1, 0, 1, 0, 1}));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->KeyValuesEqual(0, 1));
    EXPECT_FALSE(data->KeyValuesEqual(2, 3));
    EXPECT_FALSE(data->KeyValuesEqual(0, 4));
    EXPECT_FALSE(data->KeyValuesEqual(0, 2));
}

TEST(TrackDataValues, SetKeyTimeNeverReorders)
{
    std::shared_ptr<CTrackData> data = Read(Bytes({3, 2, FloatBits(1), FloatBits(2), FloatBits(0), 1,
                                                   FloatBits(1), 1}));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->SetKeyTime(0, 5.0f));
    float value = 0.0f;
    EXPECT_TRUE(data->GetFloat(0, value));
    EXPECT_EQ(value, 1.0f);
    float time = 0.0f;
    EXPECT_TRUE(data->GetKeyTime(0, time));
    EXPECT_EQ(time, 5.0f);
}

} // namespace
} // namespace Kelvo::Test
