// The file service on a real file system in a temporary folder, under what a
// disk refuses: immutable files and folders, a folder or a file standing in
// the way, a disk that fills, files that vanish or are cut after mapping.
#include "core/engine/XMLSaxParser.h"
#include "core/filesystem/FileSystem.h"
#include "core/filesystem/PackageCreator.h"
#include "core/filesystem/Stream.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

namespace Kelvo::Test {
namespace {

namespace fs = std::filesystem;

class FileSystemOnDisk : public ::testing::Test
{
protected:
    FileSystemOnDisk()
    {
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = m_Folder / "Game";
        m_Host->m_Config->m_Values["CURRENT_LANGUAGE"] = "en";
    }

    CFileSystem& Start(bool requirePackages = false)
    {
        m_FileSystem = std::make_unique<CFileSystem>(m_Host);
        m_Started = m_FileSystem->Initialize(requirePackages, false);
        return *m_FileSystem;
    }

    std::string Read(const std::string& name)
    {
        std::shared_ptr<IStreamReader> stream = m_FileSystem->OpenFileEx(name, false);
        if (!stream)
            return "<none>";
        std::string bytes(stream->GetSize(), '\0');
        bytes.resize(static_cast<size_t>(std::max(0, stream->Read(bytes.data(), static_cast<int>(bytes.size())))));
        return bytes;
    }

    std::string Game() const { return m_Folder / "Game"; }

    TempFolder m_Folder;
    std::shared_ptr<CTestFileSystemHost> m_Host = std::make_shared<CTestFileSystemHost>();
    std::unique_ptr<CFileSystem> m_FileSystem;
    bool m_Started = false;
};

struct SRefusedCase
{
    const char* m_Name;
    const char* m_Immutable; // below the test folder, if anything
    const char* m_FolderInTheWay; // made below the test folder, if any
    const char* m_FileInTheWay;   // made below the test folder, if any
    const char* m_Previous;       // a file below the test folder that must stay as it was, if any
    // The operation the disk refuses; its answer.
    std::function<bool(CFileSystem&, const std::string& game, const std::string& user)> m_Run;
};

// What the disk refuses is answered as failed, and the map stays as the disk
// is: the mapped file keeps its place and bytes, and no name is mapped for a
// file that was not made.
TEST_F(FileSystemOnDisk, WhatTheDiskRefusesIsAnsweredFailedAndTheMapStaysAsTheDiskIs)
{
    const SRefusedCase cases[] = {
        {"RewriteOfAnImmutableFile", "Game/kept.txt", nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("kept.txt", game, 0) != nullptr;
         }},
        {"MoveIntoAnImmutableFolder", "Game/sub", nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("kept.txt", game + "/sub", OPEN_WRITE_MOVE) != nullptr;
         }},
        {"MoveOntoAFolder", nullptr, "Game/sub/kept.txt/inside", nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("kept.txt", game + "/sub", OPEN_WRITE_MOVE) != nullptr;
         }},
        {"MoveBelowAFile", nullptr, nullptr, "Game/blocked", nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("kept.txt", game + "/blocked/deeper", OPEN_WRITE_MOVE) != nullptr;
         }},
        {"NewFileInAnImmutableFolder", "Game/sub", nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("new.txt", game + "/sub", 0) != nullptr;
         }},
        {"NewFileOntoAFolder", nullptr, "Game/sub/new.txt/inside", nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("new.txt", game + "/sub", 0) != nullptr;
         }},
        {"NewFileBelowAFile", nullptr, nullptr, "Game/blocked", nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.OpenForWrite("new.txt", game + "/blocked", 0) != nullptr;
         }},
        {"OutsideIntoAnImmutableFolder", "user", nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string&, const std::string& user) {
             return files.OpenForWrite("new.txt", user, OPEN_WRITE_OUTSIDE_DATA) != nullptr;
         }},
        {"DeleteOfAnImmutableFile", "Game/kept.txt", nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.DeleteAbsoluteFile(game + "/kept.txt");
         }},
        {"RenameIntoAnImmutableFolder", "Game/sub", nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.RenameFile(game + "/kept.txt", game + "/sub/new.txt");
         }},
        {"RenameOntoAFolder", nullptr, "Game/sub/new.txt/inside", nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string&) {
             return files.RenameFile(game + "/kept.txt", game + "/sub/new.txt");
         }},
        {"CopyOntoAnImmutableFile", "user/new.txt", nullptr, nullptr, "user/new.txt",
         [](CFileSystem& files, const std::string&, const std::string& user) {
             return files.CopyFileTo("kept.txt", user + "/new.txt");
         }},
        {"CopyOntoAFolder", nullptr, "user/new.txt/inside", nullptr, nullptr,
         [](CFileSystem& files, const std::string&, const std::string& user) {
             return files.CopyFileTo("kept.txt", user + "/new.txt");
         }},
        {"CopyOfAFileThatVanished", nullptr, nullptr, nullptr, nullptr,
         [](CFileSystem& files, const std::string& game, const std::string& user) {
             fs::rename(game + "/sub/x.txt", game + "/../x.txt");
             const bool copied = files.CopyFileTo("x.txt", user + "/new.txt");
             fs::rename(game + "/../x.txt", game + "/sub/x.txt");
             return copied;
         }},
    };
    const std::string user = m_Folder / "user";
    for (const SRefusedCase& row : cases) {
        SCOPED_TRACE(row.m_Name);
        fs::remove_all(Game());
        fs::remove_all(user);
        m_Folder.Write("Game/kept.txt", "old");
        m_Folder.Write("Game/sub/x.txt", "x");
        fs::create_directories(user);
        if (row.m_Previous)
            m_Folder.Write(row.m_Previous, "previous");
        if (row.m_FolderInTheWay)
            fs::create_directories(m_Folder / row.m_FolderInTheWay);
        if (row.m_FileInTheWay)
            m_Folder.Write(row.m_FileInTheWay, "a file");
        CFileSystem& files = Start();
        std::optional<CImmutableFile> held;
        if (row.m_Immutable && !HoldImmutableForRow(held, m_Folder / row.m_Immutable, row.m_Name))
            continue;
        EXPECT_FALSE(row.m_Run(files, Game(), user));
        held.reset();
        EXPECT_EQ(files.GetFileLocation("kept.txt"), Game() + "/kept.txt");
        EXPECT_EQ(Read("kept.txt"), "old");
        EXPECT_FALSE(files.FileExists("new.txt"));
        if (row.m_Previous) {
            EXPECT_EQ(TempFolder::Read(m_Folder / row.m_Previous), "previous");
        } else if (!row.m_FolderInTheWay) {
            EXPECT_FALSE(fs::exists(user + "/new.txt"));
        }
        EXPECT_FALSE(fs::exists(Game() + "/sub/kept.txt") && fs::is_regular_file(Game() + "/sub/kept.txt"));
    }
}

// A copy on a disk that fills is answered false and logged by the file.
TEST_F(FileSystemOnDisk, ACopyOnAFullDiskIsAnsweredFalse)
{
    KELVO_FULL_DISK_TEST();
    m_Folder.Write("Game/large.bin", std::string(20000, 'x'));
    CFileSystem& files = Start();
    const std::string target = m_Folder / "copy.bin";
    const SLimitedRun run = RunWithFileSizeLimit(4096, [&] { return files.CopyFileTo("large.bin", target); });
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.answer);
    EXPECT_TRUE(LogNames(run.log, "copy.bin", std::strerror(EFBIG))) << ::testing::PrintToString(run.log);
}

// Data files gone or cut after they were mapped: a vanished file opens
// nothing, a cut one reads what is left, a cut package entry does not copy;
// a required package that is cut,
// or a folder in its place, fails the start with "no_packs".
TEST_F(FileSystemOnDisk, FilesChangedUnderTheMapOpenAsTheDiskNowIs)
{
    m_Folder.Write("Game/gone.txt", "gone");
    m_Folder.Write("Game/cut.txt", "whole text");
    Start();
    fs::remove(Game() + "/gone.txt");
    fs::resize_file(Game() + "/cut.txt", 5);
    EXPECT_EQ(Read("gone.txt"), "<none>");
    EXPECT_EQ(Read("cut.txt"), "whole");

    CPackageCreator creator(m_Host->m_Mode);
    auto info = std::make_shared<CPackageFileInfo>();
    info->m_SourcePath = m_Folder.Write("src/a.txt", "packed");
    info->m_Record = {"a.txt", 0, 6};
    creator.AddEntry(info);
    ASSERT_TRUE(creator.WriteIndexed(m_Folder / "Game.mes"));
    const std::string package = TempFolder::Read(m_Folder / "Game.mes");
    for (const size_t length : {size_t{0}, size_t{8}, size_t{268}, package.size() - 9, package.size() - 1}) {
        SCOPED_TRACE(length);
        m_Folder.Write("Game.mes", package.substr(0, length));
        m_Host->m_FailureText.clear();
        CLogCapture log;
        Start(true);
        EXPECT_FALSE(m_Started);
        EXPECT_EQ(m_Host->m_FailureText, "no_packs");
        EXPECT_FALSE(m_FileSystem->FileExists("a.txt"));
    }
    // A package entry cut after the package was mounted copies as failed
    // (the entry is larger than what the reader may hold from the mount).
    {
        CPackageCreator large(m_Host->m_Mode);
        auto entry = std::make_shared<CPackageFileInfo>();
        entry->m_SourcePath = m_Folder.Write("src/big.bin", std::string(70000, 'b'));
        entry->m_Record = {"big.bin", 0, 70000};
        large.AddEntry(entry);
        ASSERT_TRUE(large.WriteIndexed(m_Folder / "Game.mes"));
    }
    Start();
    ASSERT_TRUE(m_FileSystem->FileExists("big.bin"));
    fs::resize_file(m_Folder / "Game.mes", 40000);
    EXPECT_FALSE(m_FileSystem->CopyFileTo("big.bin", m_Folder / "copy.bin"));
    // A folder where the required package lies.
    fs::remove(m_Folder / "Game.mes");
    fs::create_directories(m_Folder / "Game.mes/inside");
    m_Host->m_FailureText.clear();
    Start(true);
    EXPECT_FALSE(m_Started);
    EXPECT_EQ(m_Host->m_FailureText, "no_packs");
}

// A package copy the disk refuses (the target or its folder immutable, a
// folder where the target goes) answers false, keeps what was at the target
// and leaves no temporary file.
TEST_F(FileSystemOnDisk, APackageCopyTheDiskRefusesKeepsTheTarget)
{
    CPackageCreator creator(m_Host->m_Mode);
    auto info = std::make_shared<CPackageFileInfo>();
    info->m_SourcePath = m_Folder.Write("src/a.txt", "packed");
    info->m_Record = {"a.txt", 0, 6};
    creator.AddEntry(info);
    ASSERT_TRUE(creator.WriteIndexed(m_Folder / "Game.mes"));
    CFileSystem& files = Start();
    const struct
    {
        const char* m_Name;
        const char* m_Immutable;
        bool m_FolderInTheWay;
    } cases[] = {
        {"ImmutableTarget", "saves/Copy.mes", false},
        {"ImmutableFolder", "saves", false},
        {"FolderInTheWay", nullptr, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_Name);
        fs::remove_all(m_Folder / "saves");
        if (row.m_FolderInTheWay)
            fs::create_directories(m_Folder / "saves/Copy.mes/inside");
        else
            m_Folder.Write("saves/Copy.mes", "previous");
        std::optional<CImmutableFile> held;
        if (row.m_Immutable && !HoldImmutableForRow(held, m_Folder / row.m_Immutable, row.m_Name))
            continue;
        CLogCapture log;
        EXPECT_FALSE(files.CopyPackage(m_Folder / "Game", m_Folder / "saves/Copy"));
        held.reset();
        if (row.m_FolderInTheWay) {
            EXPECT_TRUE(fs::is_directory(m_Folder / "saves/Copy.mes/inside"));
        } else {
            EXPECT_EQ(TempFolder::Read(m_Folder / "saves/Copy.mes"), "previous");
        }
        for (const auto& entry : fs::directory_iterator(m_Folder / "saves"))
            EXPECT_EQ(entry.path().filename().string(), "Copy.mes");
    }
}

// The XML reader tells a file it cannot read by its path as the system
// writes it: a disk stream's name joins its folders with backslashes.
TEST_F(FileSystemOnDisk, TheXmlReaderLogsAFilesPathWithTheSystemsSeparators)
{
    m_Folder.Write("Game/short.meskmap", "<a/>");
    Start();
    ASSERT_TRUE(m_Started);
    std::shared_ptr<IStreamReader> stream = m_FileSystem->OpenFileEx("short.meskmap", false);
    ASSERT_TRUE(stream);
    CLogCapture log;
    CXMLSaxParser parser;
    EXPECT_FALSE(parser.Open(stream, 100));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "XML: " + Game() + "/short.meskmap holds 4 bytes, 100 asked for");
}

} // namespace
} // namespace Kelvo::Test
