#include "core/base/Files.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace Kelvo {
namespace {

using Test::ScopedEnv;
using Test::TempFolder;

std::shared_ptr<FileInterface> OpenFile(int kind, const std::string& path, int mode)
{
    if (kind == kFileKindUnbuffered)
        return FileUnbufferedStdC::Open(path, mode);
    return FileBufferedStdC::Open(path, mode);
}

class FileKinds : public ::testing::TestWithParam<int>
{
protected:
    std::shared_ptr<FileInterface> Open(const std::string& path, int mode) { return OpenFile(GetParam(), path, mode); }
    TempFolder folder;
};

TEST_P(FileKinds, ReadByteTellsByte255FromTheEnd)
{
    auto file = Open(folder.Write("f", std::string("\xFF\x00", 2)), kFileModeRead);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ReadByte(), 255);
    EXPECT_EQ(file->ReadByte(), 0);
    EXPECT_EQ(file->ReadByte(), -1);
}

TEST_P(FileKinds, SizeKeepsThePosition)
{
    auto file = Open(folder.Write("f", "0123456789"), kFileModeRead);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Seek(3, SEEK_SET));
    EXPECT_EQ(file->GetSize(), 10);
    EXPECT_EQ(file->Tell(), 3);
    EXPECT_TRUE(file->Seek(2, SEEK_CUR));
    EXPECT_EQ(file->ReadByte(), '5');
    EXPECT_TRUE(file->Seek(-1, SEEK_END));
    EXPECT_EQ(file->ReadByte(), '9');
    EXPECT_FALSE(file->Seek(0, 7)) << "unknown origin";
    char buffer[16] = {};
    EXPECT_TRUE(file->Seek(0, SEEK_SET));
    EXPECT_EQ(file->Read(buffer, 16), 10);
    EXPECT_TRUE(file->IsEof());
    EXPECT_EQ(file->Close(), 0);
    EXPECT_EQ(file->Close(), 0) << "nothing open any more";
}

TEST_P(FileKinds, WriteModesOnAnExistingFile)
{
    const std::string path = folder.Write("f", "0123456789");
    auto file = Open(path, kFileModeWrite);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("ab", 2), 2);
    EXPECT_EQ(file->WriteByte('c'), 'c');
    file->Close();
    // The buffered kind empties the file; the unbuffered one overwrites from the start.
    EXPECT_EQ(TempFolder::Read(path), GetParam() == kFileKindUnbuffered ? "abc3456789" : "abc");

    file = Open(path, kFileModeAppend);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("Z", 1), 1);
    file->Close();
    EXPECT_EQ(TempFolder::Read(path).back(), 'Z');
}

TEST_P(FileKinds, MissingFilesAndUnknownModes)
{
    EXPECT_FALSE(Open(folder / "missing", kFileModeRead));
    EXPECT_FALSE(Open(folder.Write("f", "x"), 3));
    EXPECT_FALSE(Open(folder / "f", -1));
    EXPECT_FALSE(Open(folder.Path(), kFileModeRead)) << "a folder is no file";
}

// Opens for writing that the disk refuses (an immutable file or folder, a
// folder where the file goes) give no file, and what was there stays.
TEST_P(FileKinds, WritesTheDiskRefusesOpenNothing)
{
    folder.Write("held", "held");
    folder.Write("frozen/inside", "inside");
    std::filesystem::create_directories(folder / "folder");
    EXPECT_FALSE(Open(folder / "folder", kFileModeWrite)) << "a folder is no file";
    EXPECT_FALSE(Open(folder / "folder", kFileModeAppend)) << "a folder is no file";
    Kelvo::Test::CImmutableFile held(folder / "held");
    Kelvo::Test::CImmutableFile frozen(folder / "frozen");
    if (!held.Held() || !frozen.Held()) {
        std::cout << "[ SKIPPED  ] " << held.Why() << frozen.Why() << "\n";
        return;
    }
    for (const int mode : {kFileModeWrite, kFileModeAppend}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(Open(folder / "held", mode));
        EXPECT_FALSE(Open(folder / "frozen/new", mode));
    }
    EXPECT_EQ(TempFolder::Read(folder / "held"), "held");
    EXPECT_FALSE(std::filesystem::exists(folder / "frozen/new"));
}

INSTANTIATE_TEST_SUITE_P(BufferedAndUnbuffered, FileKinds,
                         ::testing::Values(kFileKindDefault, kFileKindUnbuffered));

TEST(FileBufferedStdC, EndOfFileOnlyAfterAReadRanIntoIt)
{
    TempFolder folder;
    auto file = FileBufferedStdC::Open(folder.Write("f", "ab"), kFileModeRead);
    ASSERT_TRUE(file);
    char buffer[2];
    EXPECT_EQ(file->Read(buffer, 2), 2);
    EXPECT_FALSE(file->IsEof()) << "at the end, but no read has hit it yet";
    EXPECT_EQ(file->Read(buffer, 1), 0);
    EXPECT_TRUE(file->IsEof());
}

TEST(FileModes, CreationDiffersByKind)
{
    TempFolder folder;
    EXPECT_TRUE(FileBufferedStdC::Open(folder / "w", kFileModeWrite));
    EXPECT_TRUE(FileBufferedStdC::Open(folder / "a", kFileModeAppend));
    EXPECT_FALSE(FileUnbufferedStdC::Open(folder / "uw", kFileModeWrite)) << "the file must exist";
    EXPECT_FALSE(FileUnbufferedStdC::Open(folder / "ua", kFileModeAppend));
    EXPECT_TRUE(std::filesystem::exists(folder / "w"));
    EXPECT_TRUE(std::filesystem::exists(folder / "a"));
    EXPECT_FALSE(std::filesystem::exists(folder / "uw"));
}

TEST(PlatformFile, WithoutAFile)
{
    PlatformFile file;
    EXPECT_FALSE(file.IsOpen());
    char byte = 0;
    EXPECT_EQ(file.Write(&byte, 1), -1);
    EXPECT_EQ(file.Read(&byte, 1), 0);
    EXPECT_FALSE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_FALSE(file.IsEof());
    file.Close();
}

TEST(PlatformFile, OpensEveryKindAndClosesForGood)
{
    TempFolder folder;
    const std::string path = folder.Write("f", "hello");
    for (int kind : {kFileKindDefault, kFileKindBuffered, kFileKindUnbuffered}) {
        PlatformFile file(path, kFileModeRead, kind);
        ASSERT_TRUE(file.IsOpen()) << kind;
        EXPECT_EQ(file.GetKind(), kind);
        EXPECT_EQ(file.GetSize(), 5);
        char buffer[5];
        EXPECT_EQ(file.Read(buffer, 5), 5);
        file.Close();
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Write(buffer, 1), -1);
    }
    PlatformFile other;
    EXPECT_FALSE(other.Open(path, kFileModeRead, 3));
    EXPECT_FALSE(other.IsOpen());
}

TEST(PlatformFile, ACloseTellsWhetherTheBufferedBytesReachedTheDisk)
{
    KELVO_FULL_DISK_TEST();
    TempFolder folder;
    const std::string text(100, 'x');
    // The buffered bytes meet a full disk only when the file is closed.
    for (const uint64_t limit : {uint64_t{1000}, uint64_t{40}}) {
        const std::string path = folder / ("f" + std::to_string(limit));
        const Kelvo::Test::SLimitedRun run = Kelvo::Test::RunWithFileSizeLimit(limit, [&] {
            PlatformFile file(path, kFileModeWrite, kFileKindBuffered);
            return file.Write(text.data(), 100) == 100 && file.Commit() && file.Close();
        });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.answer, limit > text.size()) << limit;
    }
    PlatformFile closed;
    EXPECT_FALSE(closed.Commit());
}

TEST(PlatformFile, ResolvesApplicationDataPaths)
{
    TempFolder data;
    ScopedEnv dataHome("XDG_DATA_HOME", data.Path());
    data.Write("Saves/a.sav", "saved");
    PlatformFile file("program_data:Saves/a.sav", kFileModeRead, kFileKindDefault);
    ASSERT_TRUE(file.IsOpen());
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 5);
    EXPECT_STREQ(buffer, "saved");
}

} // namespace
} // namespace Kelvo
