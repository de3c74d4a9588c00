#include "core/filesystem/FileStream.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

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

// A disk that fills where a writer writes at an earlier offset (the buffered
// bytes meet the disk as the writer moves there, or as it writes): every
// such write answers short, and closing the file answers false with the
// file and the reason logged, never true over a cut file.
TEST(CStreamWriter, AFullDiskMetAtAnOffsetIsToldAtTheClose)
{
    KELVO_FULL_DISK_TEST();
    TempFolder folder;
    const struct
    {
        const char* m_Name;
        size_t m_Before; // bytes written before the write at offset 0
        bool m_Tail;     // a write follows the one at the offset
    } cases[] = {
        {"BufferedBytesPastTheLimit", 3000, true},
        {"BufferedBytesPastTheLimitAndNothingAfter", 3000, false},
        {"WholeFilePastTheLimit", 20000, true},
        {"WholeFilePastTheLimitAndNothingAfter", 20000, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_Name);
        const std::string path = folder / (std::string(row.m_Name) + ".bin");
        const std::string body(row.m_Before, 'b');
        const Kelvo::Test::SLimitedRun run = Kelvo::Test::RunWithFileSizeLimit(1024, [&] {
            CStreamWriter writer(path);
            if (!writer.Open(kFileModeWrite))
                return true;
            writer.WriteStringData(body);
            writer.WriteAt(0, "head", 4);
            if (row.m_Tail)
                writer.WriteStringData("tail");
            return writer.Close();
        });
        ASSERT_TRUE(run.finished);
        EXPECT_FALSE(run.answer);
        EXPECT_TRUE(Kelvo::Test::LogNames(run.log, std::string(row.m_Name) + ".bin", std::strerror(EFBIG)))
            << ::testing::PrintToString(run.log);
    }
}

} // namespace
} // namespace Kelvo
