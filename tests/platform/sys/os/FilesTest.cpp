#include "platform/sys/os/Files.h"

#include "core/base/Utf8.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace Kelvo::os {
namespace {

using Test::TempFolder;

std::u16string W(const std::string& text) { return Utf8ToWide(text); }

TEST(OsNativePath, BackslashesAndCaseAreRepaired)
{
    TempFolder folder;
    folder.Write("Data/Sub/File.TXT", "x");
    const std::string base = folder.Path();
    EXPECT_EQ(NativePath(W(base + "\\Data\\Sub\\File.TXT")), base + "/Data/Sub/File.TXT");
    EXPECT_EQ(NativePath(W(base + "/data/SUB/file.txt")), base + "/Data/Sub/File.TXT");
    // A part that exists in no case keeps the given spelling, and so does the rest.
    EXPECT_EQ(NativePath(W(base + "/DATA/New/X.bin")), base + "/Data/New/X.bin");
    EXPECT_EQ(NativePath(W(base + "/data/sub/")), base + "/Data/Sub/");
    EXPECT_EQ(NativePath(u""), "");
}

TEST(OsFiles, OpeningDirectoriesAndMissingFilesFails)
{
    TempFolder folder;
    EXPECT_EQ(_wfopen(W(folder.Path()), u"rb"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(_wopen(W(folder.Path()), _O_RDONLY), -1);
    EXPECT_EQ(_wopen(W(folder / "missing"), _O_WRONLY), -1);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing")) << "_wopen never creates";
}

TEST(OsFiles, EndOfFileOfADescriptor)
{
    TempFolder folder;
    const int fd = _wopen(W(folder.Write("f", "ab")), _O_RDONLY | _O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_eof(fd), 0);
    char buffer[4];
    EXPECT_EQ(_read(fd, buffer, 4), 2);
    EXPECT_EQ(_eof(fd), 1);
    EXPECT_EQ(_lseek(fd, 1, SEEK_SET), 1);
    EXPECT_EQ(_eof(fd), 0);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_EQ(_eof(fd), -1);
}

TEST(OsFiles, FoldersAndRenames)
{
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryW(W(folder / "a")));
    EXPECT_FALSE(CreateDirectoryW(W(folder / "a")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(W(folder / "x/y")));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    folder.Write("a/file", "old");
    EXPECT_FALSE(RemoveDirectoryW(W(folder / "a")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFileW(W(folder / "a")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    folder.Write("new", "new");
    EXPECT_EQ(_wrename(W(folder / "new"), W(folder / "A\\FILE")), 0) << "replaces, case repaired";
    EXPECT_EQ(TempFolder::Read(folder / "a/file"), "new");
    EXPECT_NE(_wrename(W(folder / "gone"), W(folder / "x")), 0);
    EXPECT_TRUE(DeleteFileW(W(folder / "a/file")));
    EXPECT_TRUE(RemoveDirectoryW(W(folder / "a")));
}

std::map<std::string, WIN32_FIND_DATAW> List(const std::string& pattern)
{
    std::map<std::string, WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Utf8ToWide(pattern), &data);
    if (!find)
        return entries;
    do
        entries[WideToUtf8(data.cFileName)] = data;
    while (FindNextFileW(find, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    return entries;
}

TEST(OsFind, ListsEveryEntryWithItsAttributes)
{
    TempFolder folder;
    folder.Write("one.txt", "12345");
    folder.Write("Two.TXT", "");
    folder.Write("sub/inner", "x");
    const auto entries = List(folder.Path() + "\\*.*");
    ASSERT_EQ(entries.size(), 5u);
    for (const char* name : {".", "..", "sub"})
        EXPECT_TRUE(entries.at(name).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) << name;
    EXPECT_EQ(entries.at("sub").nFileSizeLow, 0u);
    EXPECT_EQ(entries.at("one.txt").dwFileAttributes, 0u);
    EXPECT_EQ(entries.at("one.txt").nFileSizeLow, 5u);
    EXPECT_EQ(entries.at("one.txt").nFileSizeHigh, 0u);
}

TEST(OsFind, PatternsAndFailures)
{
    TempFolder folder;
    folder.Write("one.txt", "1");
    folder.Write("Two.TXT", "2");
    folder.Write("three.bin", "3");
    EXPECT_EQ(List(folder / "*.txt").size(), 2u);
    EXPECT_EQ(List(folder / "ONE.TXT").size(), 1u);
    EXPECT_EQ(List(folder / "t??.*").size(), 1u);
    EXPECT_EQ(List(folder / "*").size(), 5u);

    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(W(folder / "*.png"), &data), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW(W(folder / "missing/*.*"), &data), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(FindNextFileW(nullptr, &data));
    EXPECT_FALSE(FindClose(nullptr));
}

TEST(OsFind, HiddenReadOnlyAndLinks)
{
    TempFolder folder;
    folder.Write("list/.hidden", "");
    folder.Write("list/locked", "");
    folder.Write("target/x", "");
    chmod((folder / "list/locked").c_str(), 0444);
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "list/link").c_str()), 0);
    const auto entries = List(folder / "list/*.*");
    EXPECT_EQ(entries.at(".hidden").dwFileAttributes, FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(entries.at("locked").dwFileAttributes, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(entries.at("link").dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(entries.at("..").dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(OsModule, ExecutablePathIsTheRunningProgram)
{
    std::u16string path;
    ASSERT_TRUE(GetModuleFileNameW(path));
    EXPECT_EQ(WideToUtf8(path), std::filesystem::read_symlink("/proc/self/exe").string());
}

} // namespace
} // namespace Kelvo::os
