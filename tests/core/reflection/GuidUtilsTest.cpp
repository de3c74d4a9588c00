#include <gtest/gtest.h>

#include <set>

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
