// Packages on a real file system in a temporary folder, under the failures a
// disk gives: a package file or folder that refuses writes, a folder where
// the package goes, a disk that fills, a package cut at any length or cut
// while it is mounted.
#include "core/filesystem/FileStream.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/PackageBuilder.h"
#include "core/filesystem/PackageCreator.h"
#include "core/filesystem/PackageLoader.h"
#include "core/filesystem/StreamReaderPackage.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

namespace Kelvo::Test {
namespace {

namespace fs = std::filesystem;

using PackageFiles = std::vector<std::pair<std::string, std::string>>;

std::string PackageBytes(size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 13 + i / 97);
    return bytes;
}

bool LogLineNames(const std::vector<std::string>& lines, const std::string& file)
{
    return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(file) != std::string::npos; });
}

class PackageFilesOnDisk : public ::testing::TestWithParam<EPackageMode>
{
protected:
    EPackageMode Mode() const { return GetParam(); }

    std::shared_ptr<IStreamReader> Source(const std::string& name, const std::string& bytes)
    {
        auto reader = std::make_shared<CStreamReader>(m_Folder.Write("src/" + name, bytes));
        return reader->Open() ? reader : nullptr;
    }

    // The indexed write of the files into the package file; its answer.
    bool WriteIndexed(const std::string& file, const PackageFiles& files)
    {
        CPackageCreator creator(Mode());
        for (const auto& [name, bytes] : files) {
            auto info = std::make_shared<CPackageFileInfo>();
            info->m_SourcePath = m_Folder.Write("src/" + name, bytes);
            info->m_Record = {name, 0, static_cast<uint32_t>(bytes.size())};
            creator.AddEntry(info);
        }
        return creator.WriteIndexed(file);
    }

    // The streamed write, entry by entry; true only when every step was.
    bool WriteStreamed(const std::string& file, const PackageFiles& files)
    {
        CPackageCreator creator(Mode(), file);
        bool written = true;
        for (const auto& [name, bytes] : files)
            written = creator.AddFile(Source(name, bytes)) && written;
        return creator.Finish() && written;
    }

    bool Write(bool indexed, const std::string& file, const PackageFiles& files)
    {
        return indexed ? WriteIndexed(file, files) : WriteStreamed(file, files);
    }

    TempFolder m_Folder;
};

const PackageFiles kFiles = {{"a.bin", PackageBytes(700, 'a')}, {"b.bin", PackageBytes(1900, 'b')}, {"c.bin", PackageBytes(40, 'c')}};

// A package the disk refuses (its file or folder immutable, a folder where
// it goes) is answered false in either layout, logged by its name, and the
// file that was there stays as it was.
TEST_P(PackageFilesOnDisk, APackageTheDiskRefusesIsAnsweredFalse)
{
    const struct
    {
        const char* m_Name;
        const char* m_Immutable; // below the test folder, if anything
        bool m_FolderInTheWay;
        bool m_Previous; // a package file there before
    } cases[] = {
        {"ImmutableFile", "out/p.mes", false, true},
        {"ImmutableFolder", "out", false, false},
        {"FolderInTheWay", nullptr, true, false},
    };
    for (const auto& row : cases) {
        for (const bool indexed : {true, false}) {
            SCOPED_TRACE(std::string(row.m_Name) + (indexed ? " indexed" : " streamed"));
            fs::remove_all(m_Folder / "out");
            const std::string file = m_Folder / "out/p.mes";
            fs::create_directories(m_Folder / "out");
            if (row.m_FolderInTheWay)
                fs::create_directories(file + "/inside");
            if (row.m_Previous)
                m_Folder.Write("out/p.mes", "previous");
            std::optional<CImmutableFile> held;
            if (row.m_Immutable && !HoldImmutableForRow(held, m_Folder / row.m_Immutable, row.m_Name))
                continue;
            CLogCapture log;
            EXPECT_FALSE(Write(indexed, file, kFiles));
            EXPECT_TRUE(LogLineNames(log.Lines(), "p.mes")) << ::testing::PrintToString(log.Lines());
            if (row.m_FolderInTheWay)
                EXPECT_TRUE(fs::is_directory(file + "/inside"));
            else if (row.m_Previous)
                EXPECT_TRUE(TempFolder::Read(file) == "previous");
            else
                EXPECT_FALSE(fs::exists(file));
        }
    }
}

// A disk that fills while a package is written: the write is answered false
// in either layout, the log says which file and why, and what was written
// stays in place.
TEST_P(PackageFilesOnDisk, APackageOnAFullDiskIsAnsweredFalseAndWhatWasWrittenStays)
{
    KELVO_FULL_DISK_TEST();
    constexpr uint64_t kLimit = 1500;
    for (const bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "streamed");
        const std::string file = m_Folder / (indexed ? "i.mes" : "s.mes");
        // The sources are written before the limit holds.
        for (const auto& [name, bytes] : kFiles)
            m_Folder.Write("src/" + name, bytes);
        const SLimitedRun run = RunWithFileSizeLimit(kLimit, [&] { return Write(indexed, file, kFiles); });
        ASSERT_TRUE(run.finished);
        EXPECT_FALSE(run.answer);
        EXPECT_TRUE(LogNames(run.log, fs::path(file).filename().string(), std::strerror(EFBIG)))
            << ::testing::PrintToString(run.log);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(fs::file_size(file), kLimit);
    }
}

// A package cut at any length, in either layout: it mounts nothing and is
// logged, or what it maps reads back exactly as written; a mounted entry
// never reads bytes that are not its own.
TEST_P(PackageFilesOnDisk, APackageCutAtAnyLengthServesNoWrongBytes)
{
    const PackageFiles files = {{"a.bin", PackageBytes(30, 'a')}, {"b.bin", PackageBytes(50, 'b')}};
    for (const bool indexed : {true, false}) {
        const std::string whole = m_Folder / "whole.mes";
        ASSERT_TRUE(Write(indexed, whole, files));
        const std::string bytes = TempFolder::Read(whole);
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE((indexed ? "indexed cut to " : "streamed cut to ") + std::to_string(length));
            m_Folder.Write("cut.mes", bytes.substr(0, length));
            for (const bool check : {false, true}) {
                CLogCapture log;
                FileMap map;
                auto loader = std::make_shared<CPackageLoader>(m_Folder / "cut", Mode());
                if (!loader->Load(map, check)) {
                    EXPECT_TRUE(map.empty());
                    EXPECT_TRUE(length == 0 || LogLineNames(log.Lines(), "cut.mes")) << "a damaged package is not told";
                    continue;
                }
                EXPECT_FALSE(check) << "a cut package passed its check";
                for (const auto& [name, entry] : map) {
                    const auto original = std::ranges::find(files, name, &PackageFiles::value_type::first);
                    ASSERT_NE(original, files.end()) << name;
                    CStreamReaderPackage stream(entry.package, name, entry.offset, entry.size);
                    std::string read(entry.size, '\0');
                    read.resize(static_cast<size_t>(std::max(0, stream.Read(read.data(), static_cast<int>(entry.size)))));
                    EXPECT_TRUE(read == original->second) << name << " reads wrong bytes";
                }
            }
        }
    }
}

// A package file cut while it is mounted: its entries still open, and one
// whose data lies past the new end reads short, never beyond the file. The
// first entry is larger than what the reader may hold from the mount.
TEST_P(PackageFilesOnDisk, APackageCutWhileMountedReadsShort)
{
    const std::string a = PackageBytes(70000, 'a'), b = PackageBytes(500, 'b');
    const std::string file = m_Folder / "p.mes";
    ASSERT_TRUE(WriteIndexed(file, {{"a.bin", a}, {"b.bin", b}}));
    FileMap map;
    auto loader = std::make_shared<CPackageLoader>(m_Folder / "p", Mode());
    ASSERT_TRUE(loader->Load(map, true));
    const SFileMapEntry& entry = map.at("b.bin");
    fs::resize_file(file, entry.offset + 120);

    CStreamReaderPackage stream(entry.package, "b.bin", entry.offset, entry.size);
    std::string read(entry.size, '\0');
    ASSERT_EQ(stream.Read(read.data(), static_cast<int>(entry.size)), 120);
    EXPECT_TRUE(read.substr(0, 120) == b.substr(0, 120));
    EXPECT_EQ(stream.Read(read.data(), static_cast<int>(entry.size)), 0);
    CMemoryStreamReader whole(std::make_shared<CStreamReaderPackage>(entry.package, "b.bin", entry.offset, entry.size),
                              entry.size, "b.bin");
    EXPECT_EQ(whole.GetSize(), 120u);
}

INSTANTIATE_TEST_SUITE_P(Modes, PackageFilesOnDisk,
                         ::testing::Values(EPackageMode::Plain, EPackageMode::Scrambled),
                         [](const auto& info) { return info.param == EPackageMode::Plain ? "Plain" : "Scrambled"; });

class PackageBuildingOnDisk : public CoreWithFiles
{
};

// A folder whose package cannot be written (the package immutable, a folder
// where it goes) fails alone: the build goes on and writes the next folder's.
TEST_F(PackageBuildingOnDisk, AFolderWhosePackageCannotBeWrittenDoesNotStopTheNext)
{
    const struct
    {
        const char* m_Name;
        bool m_Immutable;
    } cases[] = {{"ImmutablePackage", true}, {"FolderInTheWay", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_Name);
        fs::remove_all(m_Folder / "Game.mes");
        fs::remove_all(m_Folder / "Game_de.mes");
        Data("level.meskbin", "compiled");
        Data("texts.meskbin", "german", "Game_de");
        if (row.m_Immutable)
            m_Folder.Write("Game.mes", "previous");
        else
            fs::create_directories(m_Folder / "Game.mes/inside");
        std::optional<CImmutableFile> held;
        if (row.m_Immutable && !HoldImmutableForRow(held, m_Folder / "Game.mes", row.m_Name))
            continue;
        CFileSystem& files = Start();
        Device("windows");
        CLogCapture log;
        EXPECT_TRUE(files.BuildPackages("de", true, false, false));
        EXPECT_TRUE(LogLineNames(log.Lines(), "Game.mes")) << ::testing::PrintToString(log.Lines());
        EXPECT_TRUE(fs::is_regular_file(m_Folder / "Game_de.mes"));
        if (row.m_Immutable)
            EXPECT_TRUE(TempFolder::Read(m_Folder / "Game.mes") == "previous");
        else
            EXPECT_TRUE(fs::is_directory(m_Folder / "Game.mes/inside"));
    }
}

} // namespace
} // namespace Kelvo::Test
