#include "core/filesystem/PackageChecksum.h"
#include "core/filesystem/PackageFormat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo {
namespace {

TEST(PackageRecord, NamesUpToTheFieldRoundTrip)
{
    for (size_t length : {size_t{1}, size_t{255}, size_t{256}}) {
        SCOPED_TRACE(length);
        SPackageRecord record{std::string(length, 'n'), 796, 20};
        uint8_t bytes[kPackageRecordSize];
        EncodePackageRecord(record, bytes);
        const SPackageRecord back = DecodePackageRecord(bytes);
        EXPECT_EQ(back.name, record.name);
        EXPECT_EQ(back.offset, 796u);
        EXPECT_EQ(back.size, 20u);
    }
}

TEST(PackageRecord, LongNameIsCutAtTheFieldAndBytesAfterTerminatorIgnored)
{
    uint8_t bytes[kPackageRecordSize];
    EncodePackageRecord({std::string(300, 'x'), 1, 2}, bytes);
    EXPECT_EQ(DecodePackageRecord(bytes).name, std::string(256, 'x'));
    EXPECT_EQ(DecodePackageRecord(bytes).offset, 1u);

    std::memcpy(bytes, "a.png\0garbage", 13);
    EXPECT_EQ(DecodePackageRecord(bytes).name, "a.png");
}

TEST(PackageRecord, FieldsAreLittleEndian)
{
    uint8_t bytes[kPackageRecordSize];
    EncodePackageRecord({"a", 0x01020304u, 0xA0B0C0D0u}, bytes);
    const uint8_t expected[8] = {0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(std::memcmp(bytes + 256, expected, 8), 0);
}

TEST(PackageHeader, MagicVersionTitleAndCount)
{
    uint8_t header[kPackageHeaderSize];
    EncodePackageHeader(7, header);
    EXPECT_EQ(std::memcmp(header, "mes\0" "1.0\0", 8), 0);
    EXPECT_EQ(std::memcmp(header + 12, "Paczka danych MESK", 19), 0);
    EXPECT_EQ(DecodePackageEntryCount(header), 7u);
    for (size_t i = 31; i < kPackageHeaderSize; ++i)
        ASSERT_EQ(header[i], 0) << i;
}

TEST(PackageScrambling, PlainLeavesBytesAndScrambledIsItsOwnInverse)
{
    uint8_t bytes[5] = {0, 1, 2, 0xFF, 0x80};
    const uint8_t original[5] = {0, 1, 2, 0xFF, 0x80};
    ScramblePackageBytes(EPackageMode::Plain, bytes, 5);
    EXPECT_EQ(std::memcmp(bytes, original, 5), 0);
    ScramblePackageBytes(EPackageMode::Scrambled, bytes, 5);
    EXPECT_NE(std::memcmp(bytes, original, 5), 0);
    EXPECT_EQ(bytes[0] ^ bytes[1], 1); // the same mask at every position
    ScramblePackageBytes(EPackageMode::Scrambled, bytes, 5);
    EXPECT_EQ(std::memcmp(bytes, original, 5), 0);
}

TEST(PackageChecksum, FollowsItsStepsByteByByte)
{
    // Worked by hand from the seed 0x6B656C76 and the table's bytes 18, 19
    // and 0 (0xED, 0x52, 0x3D), starting at index 18 so the index wraps:
    //   0x41: rotl 1 -> D6CAD8EC; d = 0x41^0xED = -84; (d-256) = FFFFFEAC,
    //         rotl 16 = FEACFFFF; xor -> 28662713; rotl (d&31 = 12) -> 62713286
    //   0x80: rotl 0; d = 0x80^0x52 = -46; FFFFFED2 rotl 24 = D2FFFFFE;
    //         xor -> B08ECD78; rotl 18 -> 35E2C23B
    //   0x3D: rotl 29 -> 66BC5847; d = 0; FFFFFF00 rotl 0; xor -> 9943A747;
    //         rotl 0 -> 9943A747
    PackageChecksum check;
    check.Reset(18);
    const uint8_t bytes[] = {0x41, 0x80, 0x3D};
    const uint32_t after[] = {0x62713286u, 0x35E2C23Bu, 0x9943A747u};
    for (size_t i = 0; i < std::size(bytes); ++i) {
        check.Update(&bytes[i], 1);
        EXPECT_EQ(check.GetValue(), after[i]) << "after byte " << i;
    }
    PackageChecksum whole;
    whole.Reset(18);
    whole.Update(bytes, sizeof(bytes));
    EXPECT_EQ(whole.GetValue(), 0x9943A747u);
    EXPECT_EQ(whole.GetStartIndex(), 18u);
}

TEST(PackageChecksum, StartIndexIsClampedAndChangesTheValue)
{
    PackageChecksum a, b, c;
    a.Reset(19);
    b.Reset(25);
    c.Reset(0);
    EXPECT_EQ(b.GetStartIndex(), 19u);
    for (PackageChecksum* check : {&a, &b, &c})
        check->UpdateString("same bytes");
    EXPECT_EQ(a.GetValue(), b.GetValue());
    EXPECT_NE(a.GetValue(), c.GetValue());
}

TEST(PackageChecksum, WordsAreFedAsLittleEndianBytesAndEveryByteCounts)
{
    PackageChecksum words, bytes;
    words.UpdateWord(0x64636261u);
    bytes.UpdateString("abcd");
    EXPECT_EQ(words.GetValue(), bytes.GetValue());

    PackageChecksum split;
    split.Update("ab", 2);
    split.Update("cd", 2);
    EXPECT_EQ(split.GetValue(), bytes.GetValue());

    for (size_t i = 0; i < 4; ++i) {
        std::string changed = "abcd";
        changed[i] ^= 0x01;
        PackageChecksum other;
        other.UpdateString(changed);
        EXPECT_NE(other.GetValue(), bytes.GetValue()) << i;
    }
}

} // namespace
} // namespace Kelvo
