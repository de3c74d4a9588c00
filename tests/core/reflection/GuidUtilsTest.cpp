#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "core/reflection/GuidUtils.h"

namespace Kelvo {
namespace {

MESK_GUID MakeId(uint32_t data1, uint16_t data2, uint16_t data3, std::initializer_list<uint8_t> data4,
                 uint32_t qualifier = 0)
{
    MESK_GUID id;
    id.Data1 = data1;
    id.Data2 = data2;
    id.Data3 = data3;
    int i = 0;
    for (uint8_t b : data4)
        id.Data4[i++] = b;
    id.Qualifier = qualifier;
    return id;
}

TEST(GuidUtilsTest, IdsPrintAsElevenNumbersWithoutTheQualifier)
{
    EXPECT_EQ(GuidToString(MakeId(1234567, 4660, 22136, {1, 2, 3, 4, 5, 6, 7, 8}, 9)),
              "1234567:4660:22136:1:2:3:4:5:6:7:8");
    EXPECT_EQ(GuidToString(MakeId(2147483649u, 0, 0, {})), "-2147483647:0:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(GuidToString(MakeId(0xFFFFFFFFu, 65535, 1, {255})), "-1:65535:1:255:0:0:0:0:0:0:0");
    EXPECT_EQ(GuidToString(GetNullGuid()), "0:0:0:0:0:0:0:0:0:0:0");
}

TEST(GuidUtilsTest, ParsingNeedsElevenNumbersAndCutsEachToItsPart)
{
    struct SCase
    {
        const char* Text;
        MESK_GUID Expected;
    };
    const SCase cases[] = {
        {"1234567:4660:22136:1:2:3:4:5:6:7:8", MakeId(1234567, 4660, 22136, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"1:2:3:4:5:6:7:8:9:10:11xyz", MakeId(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11})},
        {"1:2:3:4:5:6:7:8:9:10:", MakeId(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 0})},
        {"-1:65537:2:-1:256:0:0:0:0:0:0", MakeId(0xFFFFFFFFu, 1, 2, {255, 0})},
        {"1:2:3:4:5:6:7:8:9:10", MESK_GUID{}},
        {"", MESK_GUID{}},
        {"garbage", MESK_GUID{}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ParseGuid(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(ParseGuid(nullptr), MESK_GUID{});
    EXPECT_EQ(StringToGuid("5:0:0:0:0:0:0:0:0:0:0").Data1, 5u);
}

TEST(GuidUtilsTest, PrintingThenParsingKeepsTheGuidAndDropsTheQualifier)
{
    for (int i = 0; i < 20; ++i) {
        MESK_GUID id = NewGuid();
        id.Qualifier = 7;
        MESK_GUID back = ParseGuid(GuidToString(id).c_str());
        id.Qualifier = 0;
        EXPECT_EQ(back, id);
    }
}

TEST(GuidUtilsTest, NewIdsAreFreshWithAZeroQualifier)
{
    std::set<MESK_GUID> seen;
    for (int i = 0; i < 100; ++i) {
        MESK_GUID id = NewGuid();
        EXPECT_EQ(id.Qualifier, 0u);
        EXPECT_FALSE(id.IsNull());
        EXPECT_TRUE(seen.insert(id).second);
    }
}

TEST(GuidUtilsTest, IdsOrderByTheirStoredBytesAndCompareAllTwentyBytes)
{
    // Data1 is stored little-endian: its low byte decides first.
    EXPECT_TRUE(MakeId(0x100, 0, 0, {}) < MakeId(0x1, 0, 0, {}));
    EXPECT_TRUE(MakeId(0x7F, 0, 0, {}) < MakeId(0x80, 0, 0, {}));
    EXPECT_TRUE(MakeId(1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}) < MakeId(1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0xFF}));
    EXPECT_TRUE(MakeId(1, 0, 0, {}, 0) < MakeId(1, 0, 0, {}, 1));
    EXPECT_FALSE(MakeId(1, 0, 0, {}) < MakeId(1, 0, 0, {}));
    EXPECT_NE(MakeId(1, 0, 0, {}, 0), MakeId(1, 0, 0, {}, 1));
    EXPECT_EQ(MakeId(1, 2, 3, {4}, 5), MakeId(1, 2, 3, {4}, 5));
}

// The order ids had when they were compared as their 20 stored bytes: the
// reference the faster comparison must keep.
bool StoredBytesBefore(const MESK_GUID& a, const MESK_GUID& b)
{
    uint8_t left[MESK_GUID::kByteSize];
    uint8_t right[MESK_GUID::kByteSize];
    a.ToBytes(left);
    b.ToBytes(right);
    return std::memcmp(left, right, sizeof(left)) < 0;
}

// Ids that differ in one byte at a time, at both ends of each byte's range,
// around a few bases, and random ids, some sharing long prefixes.
std::vector<MESK_GUID> OrderSamples()
{
    std::vector<MESK_GUID> ids;
    const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    std::vector<uint8_t> bases[] = {std::vector<uint8_t>(20, 0x00), std::vector<uint8_t>(20, 0xFF),
                                    std::vector<uint8_t>(20, 0x80)};
    for (const auto& base : bases) {
        ids.push_back(MESK_GUID::FromBytes(base.data()));
        for (int position = 0; position < MESK_GUID::kByteSize; ++position) {
            for (uint8_t value : values) {
                std::vector<uint8_t> bytes = base;
                bytes[static_cast<size_t>(position)] = value;
                ids.push_back(MESK_GUID::FromBytes(bytes.data()));
            }
        }
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 400; ++i) {
        uint8_t bytes[MESK_GUID::kByteSize];
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(byte(random));
        // Every fourth id copies a prefix of the one before, so that later bytes decide.
        if (i % 4 == 3) {
            uint8_t previous[MESK_GUID::kByteSize];
            ids.back().ToBytes(previous);
            const int shared = byte(random) % MESK_GUID::kByteSize;
            std::memcpy(bytes, previous, static_cast<size_t>(shared));
        }
        ids.push_back(MESK_GUID::FromBytes(bytes));
    }
    ids.push_back(NewGuid());
    ids.push_back(GetNullGuid());
    return ids;
}

TEST(GuidUtilsTest, TheOrderIsTheByteWiseOrderOfTheStoredForm)
{
    const std::vector<MESK_GUID> ids = OrderSamples();
    for (const MESK_GUID& a : ids) {
        for (const MESK_GUID& b : ids) {
            ASSERT_EQ(a < b, StoredBytesBefore(a, b)) << GuidToString(a) << " q" << a.Qualifier << " against "
                                                      << GuidToString(b) << " q" << b.Qualifier;
        }
    }
}

TEST(GuidUtilsTest, TheStoredFormIsLittleEndianWithTheQualifierLast)
{
    MESK_GUID id = MakeId(0x04030201, 0x0605, 0x0807, {9, 10, 11, 12, 13, 14, 15, 16}, 0x14131211);
    uint8_t bytes[20];
    id.ToBytes(bytes);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bytes[i], i + 1);
    EXPECT_EQ(MESK_GUID::FromBytes(bytes), id);
}

TEST(GuidUtilsTest, RemappingLooksTheIdUp)
{
    GuidMap map;
    MESK_GUID oldId = MakeId(1, 0, 0, {});
    MESK_GUID newId = MakeId(2, 0, 0, {});
    map[oldId] = newId;
    EXPECT_EQ(RemapGuid(map, oldId), newId);
    EXPECT_EQ(RemapGuid(map, newId), newId);
    EXPECT_EQ(RemapGuid(GuidMap{}, oldId), oldId);
}

} // namespace
} // namespace Kelvo
