#include "core/base/Paths.h"

#include "core/base/Utf8.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace Kelvo {
namespace {

using Test::ScopedEnv;
using Test::TempFolder;
namespace fs = std::filesystem;

std::string U8(const std::u16string& text) { return WideToUtf8(text); }
std::u16string W(const std::string& text) { return Utf8ToWide(text); }

class PathResolution : public ::testing::Test
{
protected:
    TempFolder home;
    ScopedEnv homeVariable{"HOME", home.Path()};
    ScopedEnv dataHome{"XDG_DATA_HOME", home / "data"};
    const std::string appData = home / "data/";
    const std::string exeFolder = U8(GetExecutableFolder());
};

TEST_F(PathResolution, ProgramDataExecutableFolderAndAbsolutePaths)
{
    const std::pair<std::string, std::string> cases[] = {
        {"program_data:Saves/a.sav", appData + "Saves/a.sav"},
        {"Game/x.png", exeFolder + "Game/x.png"},
        {"D:/x", "D:/x"},
        {"/abs/x", "/abs/x"},
        {"\\abs\\x", "\\abs\\x"},
        {"prog", appData},
        {"", appData},
        {"program_data", appData},
        {"programs/x", exeFolder + "programs/x"},
        {"Program_data:x", exeFolder + "Program_data:x"},
    };
    for (const auto& [path, resolved] : cases) {
        EXPECT_EQ(U8(ResolvePath(path)), resolved) << '"' << path << '"';
        EXPECT_EQ(ResolveFilePath(path), resolved) << '"' << path << '"';
    }
}

TEST_F(PathResolution, UserFoldersEndInASeparator)
{
    EXPECT_EQ(U8(GetAppDataFolder()), appData);
    EXPECT_EQ(U8(GetDesktopFolder()), home / "Desktop/");
    EXPECT_EQ(U8(GetDocumentsFolder()), home / "Documents/");
}

TEST(ExecutablePath, NameFolderAndExtension)
{
    const std::string path = U8(GetExecutablePath(true));
    EXPECT_EQ(path, fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(U8(GetExecutablePath(false)), path) << "the test program has no extension to cut";
    EXPECT_EQ(U8(GetExecutableName(true)), "core_tests");
    EXPECT_EQ(U8(GetExecutableFolder()) + "core_tests", path);
}

TEST(ExecutablePath, CutExtensionOnlyWhereThereIsOne)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/opt/game/Game.exe", u"/opt/game/Game"},
        {u"/opt/game.d/Game", u"/opt/game.d/Game"},
        {u"C:\\Games\\v1.2\\Game", u"C:\\Games\\v1.2\\Game"},
        {u"C:\\Games\\Game.bin", u"C:\\Games\\Game"},
        {u"/opt/.game", u"/opt/.game"},
        {u"archive.tar.gz", u"archive.tar"},
        {u"Game", u"Game"},
        {u"", u""},
    };
    for (const auto& [path, cut] : cases)
        EXPECT_EQ(CutExtension(path), cut) << U8(path);
}

TEST(CreateDirectoryRecursive, MakesEveryMissingParent)
{
    TempFolder folder;
    CreateDirectoryRecursive(W(folder / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    CreateDirectoryRecursive(W(folder / "a/b/c")); // exists: nothing happens
    CreateDirectoryRecursive(W(folder / "x\\y\\z\\\\"));
    EXPECT_TRUE(fs::is_directory(folder / "x/y/z"));
    CreateDirectoryRecursive(u"kelvo-no-such-root-folder/child");
    EXPECT_TRUE(fs::is_directory("kelvo-no-such-root-folder/child"));
    fs::remove_all("kelvo-no-such-root-folder");
}

TEST(CreateDirectoryRecursive, EndsWhenNothingCanBeMade)
{
    TempFolder folder;
    folder.Write("file", "");
    CreateDirectoryRecursive(W(folder / "file/sub/deeper"));
    EXPECT_FALSE(fs::exists(folder / "file/sub"));
}

class DeleteFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("top/a.txt", "a");
        folder.Write("top/.dotfile", "d");
        folder.Write("top/sub/b.txt", "b");
        folder.Write("top/sub/deeper/c.txt", "c");
        folder.Write("top/.keep/kept.txt", "k");
        folder.Write("top/locked/readonly.txt", "r");
        chmod((folder / "top/locked/readonly.txt").c_str(), 0444);
        fs::create_directory(folder / "top/empty-readonly");
        chmod((folder / "top/empty-readonly").c_str(), 0555);
        folder.Write("outside/precious.txt", "p");
        fs::create_directory_symlink(folder / "outside", folder / "top/link");
    }

    TempFolder folder;
};

TEST_F(DeleteFolder, EmptiesButKeepsTheFolder)
{
    DeleteFolderContents(W(folder / "top"), false);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder / "top"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{".keep"}) << "folders hidden by their name stay";
    EXPECT_TRUE(fs::exists(folder / "top/.keep/kept.txt"));
    EXPECT_TRUE(fs::exists(folder / "outside/precious.txt")) << "a link is never followed";
}

TEST_F(DeleteFolder, RemovesTheFolderWhenItCan)
{
    fs::remove_all(folder / "top/.keep");
    DeleteFolderContents(W(folder / "top"), true);
    EXPECT_FALSE(fs::exists(folder / "top"));
    EXPECT_TRUE(fs::exists(folder / "outside/precious.txt"));
    DeleteFolderContents(W(folder / "missing"), true); // nothing to do, no failure
}

// An entry the disk refuses to delete (an immutable file, a file in an
// immutable folder) is passed over: everything else goes, and the folder is
// kept when it cannot go.
TEST_F(DeleteFolder, GoesOnPastWhatTheDiskRefuses)
{
    fs::remove_all(folder / "top/.keep");
    for (const bool removeFolder : {false, true}) {
        SCOPED_TRACE(removeFolder ? "removing the folder" : "keeping the folder");
        folder.Write("top/a.txt", "a");
        folder.Write("top/sub/b.txt", "b");
        folder.Write("top/stuck/held.txt", "h");
        folder.Write("top/stuck/z.txt", "z");
        folder.Write("top/z.txt", "z");
        Kelvo::Test::CImmutableFile held(folder / "top/stuck/held.txt");
        if (!held.Held()) {
            std::cout << "[ SKIPPED  ] " << held.Why() << "\n";
            return;
        }
        DeleteFolderContents(W(folder / "top"), removeFolder);
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder / "top"))
            left.push_back(fs::relative(entry.path(), folder / "top").string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"stuck", "stuck/held.txt"}));
    }
}

// Deletes and renames the disk refuses answer false and leave both names as
// they were.
TEST(FileOperations, WhatTheDiskRefusesIsAnsweredFalse)
{
    TempFolder folder;
    folder.Write("held", "held");
    folder.Write("other", "other");
    folder.Write("frozen/inside", "inside");
    Kelvo::Test::CImmutableFile held(folder / "held");
    Kelvo::Test::CImmutableFile frozen(folder / "frozen");
    if (!held.Held() || !frozen.Held()) {
        std::cout << "[ SKIPPED  ] " << held.Why() << frozen.Why() << "\n";
        return;
    }
    EXPECT_FALSE(DeleteResolvedFile(folder / "held"));
    EXPECT_FALSE(DeleteResolvedFile(folder / "frozen/inside"));
    EXPECT_FALSE(RenameFile(W(folder / "other"), W(folder / "held")));
    EXPECT_FALSE(RenameFile(W(folder / "held"), W(folder / "moved")));
    EXPECT_FALSE(RenameFile(W(folder / "other"), W(folder / "frozen/other")));
    EXPECT_EQ(TempFolder::Read(folder / "held"), "held");
    EXPECT_EQ(TempFolder::Read(folder / "other"), "other");
    EXPECT_EQ(TempFolder::Read(folder / "frozen/inside"), "inside");
    EXPECT_FALSE(fs::exists(folder / "moved"));
    EXPECT_FALSE(fs::exists(folder / "frozen/other"));
}

TEST(FileOperations, DeleteRenameAndBackslashes)
{
    TempFolder folder;
    const std::string path = folder.Write("f", "x");
    EXPECT_TRUE(DeleteResolvedFile(path));
    EXPECT_FALSE(DeleteResolvedFile(path));

    folder.Write("old", "new");
    folder.Write("target", "stale");
    EXPECT_TRUE(RenameFile(W(folder / "old"), W(folder / "target")));
    EXPECT_EQ(TempFolder::Read(folder / "target"), "new");
    EXPECT_FALSE(RenameFile(W(folder / "old"), W(folder / "other")));

    std::string text = "a/b\\c/";
    ToBackslashes(text);
    EXPECT_EQ(text, "a\\b\\c\\");
}

TEST(FileOperations, DeleteResolvedFileInApplicationData)
{
    TempFolder data;
    ScopedEnv dataHome("XDG_DATA_HOME", data.Path());
    data.Write("Saves/a.sav", "x");
    EXPECT_TRUE(DeleteResolvedFile("program_data:Saves/a.sav"));
    EXPECT_FALSE(fs::exists(data / "Saves/a.sav"));
}

// An xdg-open of our own that records its one argument.
class OpenUrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string script = folder.Write("bin/xdg-open", "#!/bin/sh\n"
                                                                "printf '%s' \"$1\" > \"$0.tmp\"\n"
                                                                "mv \"$0.tmp\" \"$0.out\"\n");
        chmod(script.c_str(), 0755);
        recorded = script + ".out";
    }

    std::string WaitForRecord() const
    {
        for (int i = 0; i < 2000 && !fs::exists(recorded); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempFolder::Read(recorded);
    }

    TempFolder folder;
    ScopedEnv path{"PATH", folder / "bin:" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    std::string recorded;
};

TEST_F(OpenUrlTest, PassesTheLinkAsOneArgumentWithoutAShell)
{
    const std::string url = "https://example.org/a b?x=1&y='2';touch " + folder.Path() + "/INJECTED;$(touch " +
                            folder.Path() + "/INJECTED2)`touch " + folder.Path() + "/INJECTED3`";
    EXPECT_TRUE(OpenUrl(url));
    EXPECT_EQ(WaitForRecord(), url);
    for (const char* name : {"INJECTED", "INJECTED2", "INJECTED3"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
}

TEST_F(OpenUrlTest, FalseWithoutAHandler)
{
    ScopedEnv nowhere("PATH", folder / "empty");
    EXPECT_FALSE(OpenUrl("https://example.org/"));
    EXPECT_FALSE(OpenUrl(""));
}

} // namespace
} // namespace Kelvo
