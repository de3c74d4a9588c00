#include "core/filesystem/FileSystemIterator.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace Kelvo {
namespace {

std::map<std::string, SFolderEntry> ListAll(const std::string& folder, bool wildcard = true)
{
    std::map<std::string, SFolderEntry> entries;
    CFileSystemIterator it(folder, wildcard);
    SFolderEntry entry;
    while (it.Next(entry))
        entries[entry.name] = entry;
    return entries;
}

TEST(FileSystemIterator, ListsEveryEntryWithDotsAndSizes)
{
    Kelvo::Test::TempFolder folder;
    folder.Write("a.txt", "12345");
    folder.Write("b.bin", "");
    folder.Write("sub/inner.txt", "xx");
    const auto entries = ListAll(folder.Path());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_TRUE(entries.at(".").isFolder);
    EXPECT_TRUE(entries.at("..").isFolder);
    EXPECT_TRUE(entries.at("sub").isFolder);
    EXPECT_EQ(entries.at("sub").size, 0u);
    EXPECT_FALSE(entries.at("a.txt").isFolder);
    EXPECT_EQ(entries.at("a.txt").size, 5u);
    EXPECT_EQ(entries.at("b.bin").size, 0u);
}

TEST(FileSystemIterator, BackslashesSeparateFolders)
{
    Kelvo::Test::TempFolder folder;
    folder.Write("sub/inner.txt", "xx");
    std::string windows = folder.Path() + "\\sub";
    EXPECT_EQ(ListAll(windows).count("inner.txt"), 1u);
}

TEST(FileSystemIterator, MissingFolderListsNothing)
{
    Kelvo::Test::TempFolder folder;
    EXPECT_TRUE(ListAll(folder / "absent").empty());
    EXPECT_TRUE(ListAll(folder / "absent", false).empty());
}

// A folder that cannot be listed because a file stands in its place, or in
// the place of one of its parents, lists nothing.
TEST(FileSystemIterator, AFileInTheFoldersPlaceListsNothing)
{
    Kelvo::Test::TempFolder folder;
    folder.Write("file", "not a folder");
    for (const char* path : {"file", "file/sub"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ListAll(folder / path).empty());
    }
}

TEST(FileSystemIterator, WithoutWildcardNamesTheFolderItself)
{
    Kelvo::Test::TempFolder folder;
    folder.Write("sub/inner.txt", "xx");
    const auto entries = ListAll(folder / "sub", false);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries.at("sub").isFolder);
}

} // namespace
} // namespace Kelvo
