// Map files on a real file system in a temporary folder: a map whose file
// lies in a sub-folder of a data folder is replaced where it lies, and a
// file system started afresh reads the change; a map file cut short at any
// length is told in the log by its name.
#include "core/filesystem/FileStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapDamage.h"
#include "core/reflection/RTTISystem.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace Kelvo::Test {
namespace {

namespace fs = std::filesystem;

struct SMapSaveCase
{
    const char* name;
    // Saves the map by its bare name into the given data folder.
    std::function<bool(CHierarchy&, const std::string&, const std::string&)> save;
};

void PrintTo(const SMapSaveCase& row, std::ostream* out)
{
    *out << row.name;
}

class MapFilesOnDisk : public CoreWithFiles
{
protected:
    MapFilesOnDisk() { CollectTypes(); }

    // The map as the file system finds it by its bare name, or null.
    std::shared_ptr<CHierarchy> Load(const std::string& name)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->LoadMapEx(name, true);
        m_Maps.push_back(map);
        return map->GetRoot() ? map : nullptr;
    }
    ~MapFilesOnDisk() override
    {
        for (const std::shared_ptr<CHierarchy>& map : m_Maps)
            map->Clear();
    }

    std::vector<std::shared_ptr<CHierarchy>> m_Maps;
};

class MapSaveOnDisk : public MapFilesOnDisk, public ::testing::WithParamInterface<SMapSaveCase>
{
};

TEST_P(MapSaveOnDisk, AMapInASubFolderIsReplacedWhereItLies)
{
    const std::string game = m_Folder / "Game";
    {
        // The map's first version, written into the sub-folder.
        std::shared_ptr<CHierarchy> first = CHierarchy::Create(true);
        first->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        first->CreateObjectEx("Old", "CHierarchyObject", first->GetRoot());
        Start();
        ASSERT_TRUE(first->SaveSourceFile("level.meskmap", game + "/settings"));
        first->Clear();
    }
    Start();
    ASSERT_EQ(m_FileSystem->GetFileLocation("level.meskmap"), game + "/settings/level.meskmap");

    std::shared_ptr<CHierarchy> map = Load("level.meskmap");
    ASSERT_TRUE(map);
    map->CreateObjectEx("Added", "CHierarchyObject", map->GetRoot());
    ASSERT_TRUE(GetParam().save(*map, "level.meskmap", game));

    EXPECT_FALSE(fs::exists(game + "/level.meskmap")) << "no second copy at the data folder's top";
    EXPECT_FALSE(fs::exists(game + "/level.meskmap.tmp"));
    EXPECT_FALSE(fs::exists(game + "/settings/level.meskmap.tmp"));
    EXPECT_NE(TempFolder::Read(game + "/settings/level.meskmap").find("Added"), std::string::npos);

    // A restart reads the change.
    Start();
    std::shared_ptr<CHierarchy> again = Load("level.meskmap");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetRoot()->FindChild("Added"));
    EXPECT_TRUE(again->GetRoot()->FindChild("Old"));
}

const SMapSaveCase kMapSaveCases[] = {
    {"SourceFile",
     [](CHierarchy& map, const std::string& name, const std::string& folder) {
         return map.SaveSourceFile(name, folder);
     }},
    {"XmlFile",
     [](CHierarchy& map, const std::string& name, const std::string& folder) {
         return map.SaveXmlFile(name, folder, map.GetRoot(), true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Saves, MapSaveOnDisk, ::testing::ValuesIn(kMapSaveCases),
                         [](const ::testing::TestParamInfo<SMapSaveCase>& info) { return info.param.name; });

// A save the disk refuses (the map's file or its folder immutable, a folder
// where the new file goes) answers false, is logged by the map's file name
// and keeps the previous file as it was, with no temporary file left.
TEST_F(MapFilesOnDisk, ARefusedSaveKeepsThePreviousFile)
{
    const struct
    {
        const char* m_Name;
        // What is made immutable below Game/, if anything.
        const char* m_Immutable;
        // A folder made where the temporary file goes, if any.
        const char* m_InTheWay;
    } cases[] = {
        {"ImmutableFile", "settings/level.meskmap", nullptr},
        {"ImmutableFolder", "settings", nullptr},
        {"FolderInTheWay", nullptr, "settings/level.meskmap.tmp"},
    };
    const std::string game = m_Folder / "Game";
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_Name);
        std::shared_ptr<CHierarchy> first = CHierarchy::Create(true);
        first->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        Start();
        ASSERT_TRUE(first->SaveSourceFile("level.meskmap", game + "/settings"));
        first->Clear();
        Start();
        const std::string before = TempFolder::Read(game + "/settings/level.meskmap");
        std::shared_ptr<CHierarchy> map = Load("level.meskmap");
        ASSERT_TRUE(map);
        map->CreateObjectEx("Added", "CHierarchyObject", map->GetRoot());
        if (row.m_InTheWay)
            fs::create_directories(game + "/" + row.m_InTheWay);
        {
            std::optional<CImmutableFile> held;
            if (row.m_Immutable && !HoldImmutableForRow(held, game + "/" + row.m_Immutable, row.m_Name))
                continue;
            CLogCapture log;
            EXPECT_FALSE(map->SaveSourceFile("level.meskmap", game));
            EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const std::string& line) {
                return line.find("level.meskmap") != std::string::npos;
            })) << "the log names the file";
        }
        EXPECT_EQ(TempFolder::Read(game + "/settings/level.meskmap"), before);
        EXPECT_FALSE(fs::exists(game + "/level.meskmap"));
        EXPECT_FALSE(fs::is_regular_file(game + "/settings/level.meskmap.tmp"));
        fs::remove_all(game + "/settings");
    }
}

// A disk that fills while the map is written: the save answers false, the
// log says which file and why, and the previous file stays as it was.
TEST_F(MapFilesOnDisk, ASaveOnAFullDiskKeepsThePreviousFile)
{
    KELVO_FULL_DISK_TEST();
    const std::string game = m_Folder / "Game";
    std::shared_ptr<CHierarchy> first = CHierarchy::Create(true);
    first->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
    Start();
    ASSERT_TRUE(first->SaveSourceFile("level.meskmap", game + "/settings"));
    first->Clear();
    Start();
    const std::string before = TempFolder::Read(game + "/settings/level.meskmap");
    std::shared_ptr<CHierarchy> map = Load("level.meskmap");
    ASSERT_TRUE(map);
    for (int i = 0; i < 64; ++i)
        map->CreateObjectEx("Added" + std::to_string(i), "CHierarchyObject", map->GetRoot());

    const SLimitedRun run = RunWithFileSizeLimit(before.size() + 16, [&] {
        return map->SaveSourceFile("level.meskmap", game);
    });
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.answer);
    EXPECT_TRUE(LogNames(run.log, "level.meskmap", std::strerror(EFBIG))) << ::testing::PrintToString(run.log);
    EXPECT_EQ(TempFolder::Read(game + "/settings/level.meskmap"), before);
    EXPECT_FALSE(fs::exists(game + "/settings/level.meskmap.tmp"));
}

// Every length a map file can be cut to: when the load finds the map damaged,
// a line names the file; the empty file and a lone "<" are unreadable.
TEST_F(MapFilesOnDisk, AMapFileCutAtAnyLengthIsToldByName)
{
    std::string whole;
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        map->CreateObjectEx("Door", "CHierarchyObject", map->GetRoot());
        Start();
        ASSERT_TRUE(map->SaveSourceFile("whole.meskmap", m_Folder / "Game"));
        map->Clear();
        whole = TempFolder::Read(m_Folder / "Game/whole.meskmap");
    }
    ASSERT_GT(whole.size(), 2u);
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::string name = "cut" + std::to_string(length) + ".meskmap";
        Data(name, whole.substr(0, length));
    }
    Start();
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::string name = "cut" + std::to_string(length) + ".meskmap";
        CLogCapture log;
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->LoadMapEx(name, true);
        const EMapDamage damage = GetMapLoadDamage(*map);
        map->Clear();
        ForgetMapLoadDamage(*map);
        if (length <= 1) {
            EXPECT_EQ(damage, EMapDamage::Unreadable) << length << " bytes";
        }
        if (damage == EMapDamage::None)
            continue;
        const bool told = std::ranges::any_of(log.Lines(),
                                      [&](const std::string& line) { return line.find(name) != std::string::npos; });
        EXPECT_TRUE(told) << "cut to " << length << " bytes, " << DescribeMapDamage(damage) << ", and not told";
    }
}


// The names of the objects below an object, each before its children.
void CollectNames(const std::shared_ptr<CHierarchyObject>& object, std::vector<std::string>& names)
{
    for (int i = 0; object && i < object->GetChildCount(); ++i) {
        names.push_back(object->GetChild(i)->GetName());
        CollectNames(object->GetChild(i), names);
    }
}

// Every length a compiled map can be cut to, beside a whole source file of
// another content: the compiled twin is read for its existence alone, so no
// object of the source appears; what is read is the map's own, and a load
// that finds the map damaged names the file. (The root takes the map's name.)
TEST_F(MapFilesOnDisk, ACompiledMapCutAtAnyLengthIsToldByNameAndBringsNoOtherObjects)
{
    std::string whole;
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        map->CreateObjectEx("Door", "CHierarchyObject", map->GetRoot());
        map->CreateObjectEx("Window", "CHierarchyObject", map->GetRoot());
        Start();
        auto writer = std::make_shared<CStreamWriter>(m_Folder / "whole.meskbin");
        ASSERT_TRUE(writer->Open(kFileModeWrite));
        ASSERT_TRUE(map->SaveBinary(writer));
        ASSERT_TRUE(writer->Close());
        map->Clear();
        whole = TempFolder::Read(m_Folder / "whole.meskbin");
    }
    std::string source;
    {
        std::shared_ptr<CHierarchy> other = CHierarchy::Create(true);
        other->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        other->CreateObjectEx("FromSource", "CHierarchyObject", other->GetRoot());
        Start();
        ASSERT_TRUE(other->SaveSourceFile("source.meskmap", m_Folder / "Game"));
        other->Clear();
        source = TempFolder::Read(m_Folder / "Game/source.meskmap");
    }
    ASSERT_GT(whole.size(), 12u);
    for (size_t length = 0; length <= whole.size(); ++length) {
        const std::string name = "cut" + std::to_string(length);
        Data(name + ".meskbin", whole.substr(0, length));
        Data(name + ".meskmap", source);
    }
    Start();
    const std::vector<std::string> own = {"Door", "Window"};
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(whole.size()) + " bytes");
        const std::string name = "cut" + std::to_string(length);
        CLogCapture log;
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->LoadMapEx(name + ".meskmap", true);
        const EMapDamage damage = GetMapLoadDamage(*map);
        std::vector<std::string> names;
        CollectNames(map->GetRoot(), names);
        map->Clear();
        ForgetMapLoadDamage(*map);
        for (const std::string& object : names)
            EXPECT_NE(std::ranges::find(own, object), own.end()) << object << " is not the compiled map's";
        if (length == whole.size()) {
            EXPECT_EQ(damage, EMapDamage::None);
            EXPECT_EQ(names, own);
            continue;
        }
        if (damage == EMapDamage::None) {
            EXPECT_EQ(names, own) << "a cut map read as whole lacks objects";
            continue;
        }
        const bool told = std::ranges::any_of(log.Lines(), [&](const std::string& line) {
            return line.find(name + ".meskbin") != std::string::npos;
        });
        EXPECT_TRUE(told) << DescribeMapDamage(damage) << ", and not told";
    }
}


// Every length a stored subtree (the form a saved game keeps its objects in)
// can be cut to: the load brings none but the subtree's own objects, a
// stream cut inside its header is answered false, and each cut is told by
// the file's name.
TEST_F(MapFilesOnDisk, AStoredSubtreeCutAtAnyLengthBringsNoOtherObjects)
{
    std::string whole;
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        std::shared_ptr<CHierarchyObject> room = map->CreateObjectEx("Room", "CHierarchyObject", map->GetRoot());
        map->CreateObjectEx("Door", "CHierarchyObject", room);
        map->CreateObjectEx("Window", "CHierarchyObject", room);
        auto writer = std::make_shared<CStreamWriter>(m_Folder / "room.bin");
        ASSERT_TRUE(writer->Open(kFileModeWrite));
        map->SaveSubtreeStream(writer, room);
        ASSERT_TRUE(writer->Close());
        map->Clear();
        whole = TempFolder::Read(m_Folder / "room.bin");
    }
    ASSERT_GT(whole.size(), 6u);
    for (size_t length = 0; length <= whole.size(); ++length)
        Data("room" + std::to_string(length) + ".bin", whole.substr(0, length));
    Start();
    const std::vector<std::string> own = {"Room", "Door", "Window"};
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(whole.size()) + " bytes");
        CLogCapture log;
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        const bool read = map->LoadObjectsFromStream(
            m_FileSystem->OpenFileEx("room" + std::to_string(length) + ".bin", false), map->GetRoot(), nullptr);
        std::vector<std::string> names;
        CollectNames(map->GetRoot(), names);
        map->Clear();
        for (const std::string& object : names)
            EXPECT_NE(std::ranges::find(own, object), own.end()) << object << " is not the subtree's";
        if (length < 6) {
            EXPECT_FALSE(read);
        }
        if (length == whole.size()) {
            EXPECT_EQ(names, own);
            continue;
        }
        const std::string file = "room" + std::to_string(length) + ".bin";
        EXPECT_TRUE(std::ranges::any_of(log.Lines(), [&](const std::string& line) {
            return line.find(file) != std::string::npos;
        })) << "a cut subtree is not told";
    }
}

} // namespace
} // namespace Kelvo::Test
