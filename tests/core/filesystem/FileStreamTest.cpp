#include "core/filesystem/FileStream.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::TempFolder;

TEST(CStreamReader, NotOpenReadsNothing)
{
    TempFolder folder;
    CStreamReader reader(folder / "missing");
    EXPECT_FALSE(reader.Open());
    char buffer[4] = {};
    int32_t value = 5;
    std::string text = "stale";
    EXPECT_EQ(reader.Read(buffer, 4), 0);
    EXPECT_EQ(reader.ReadInt(value), 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(reader.ReadString(text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.GetPosition(), 0u);
    EXPECT_EQ(reader.GetSize(), 0u);
    EXPECT_FALSE(reader.IsEof());
}

TEST(CStreamWriter, NotOpenWritesMinusOne)
{
    TempFolder folder;
    CStreamWriter writer(folder / "never");
    EXPECT_EQ(writer.Write("x", 1), -1);
    EXPECT_EQ(writer.WriteInt(1), -1);
    EXPECT_EQ(writer.WriteString("abc"), -1);
    EXPECT_EQ(writer.WriteString(""), -1);
    EXPECT_EQ(writer.WriteAt(0, "x", 1), -1);
    EXPECT_EQ(writer.WriteCString(nullptr), 0);
    EXPECT_EQ(writer.GetPosition(), 0u);
    EXPECT_FALSE(writer.Open(kFileModeRead)) << "a writer only writes or appends";
}

TEST(CStreamReader, NameUsesBackslashesAndStillOpens)
{
    TempFolder folder;
    const std::string path = folder.Write("Sub/data.bin", "abc");
    CStreamReader reader(path);
    EXPECT_EQ(reader.GetName().find('/'), std::string::npos);
    ASSERT_TRUE(reader.Open());
    EXPECT_EQ(reader.GetSize(), 3u);
    reader.Skip(1);
    EXPECT_EQ(reader.GetPosition(), 1u);
    reader.Seek(0);
    char buffer[8];
    EXPECT_EQ(reader.Read(buffer, 3), 3);
    EXPECT_FALSE(reader.IsEof()) << "only a read that runs into the end sets it";
    EXPECT_EQ(reader.Read(buffer, 1), 0);
    EXPECT_TRUE(reader.IsEof());
}

TEST(CStreamWriter, WriteAtLeavesLaterWritesWhereTheyWere)
{
    TempFolder folder;
    const std::string path = folder / "out.bin";
    {
        CStreamWriter writer(path);
        ASSERT_TRUE(writer.Open(kFileModeWrite));
        EXPECT_EQ(writer.WriteUInt(0), 4); // a placeholder for the length
        EXPECT_EQ(writer.WriteStringData("body"), 4);
        EXPECT_EQ(writer.WriteAt(0, "\x08\x00\x00\x00", 4), 4);
        EXPECT_EQ(writer.GetPosition(), 8u);
        EXPECT_EQ(writer.WriteChar('!'), 1);
    }
    EXPECT_EQ(TempFolder::Read(path), std::string("\x08\x00\x00\x00" "body!", 9));

    CStreamWriter appending(path);
    ASSERT_TRUE(appending.Open(kFileModeAppend));
    EXPECT_EQ(appending.WriteString("x"), 5);
    EXPECT_EQ(appending.WriteString(""), 4);
    EXPECT_EQ(appending.GetPosition(), 18u);
}

} // namespace
} // namespace Kelvo
