// Background loads and saves of real maps on a real file system: a map file
// that is missing or cut, stored objects that are cut, and a save on a disk
// that fills. Every job ends, the manager is free again, and what the map
// found is the map's to tell.
#include "core/engine/IOManager.h"
#include "core/engine/interface/IIOListener.h"
#include "core/filesystem/FileStream.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapDamage.h"
#include "core/hierarchy/MapFileServices.h"
#include "core/reflection/RTTISystem.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Kelvo::Test {
namespace {

class CFinishedLoads : public IIOListener
{
public:
    void OnLoadStarted(std::shared_ptr<IIOManager>) override {}
    void OnLoadNotStarted(std::shared_ptr<IIOManager>) override {}
    void OnLoadFinished(std::shared_ptr<IIOManager>) override { ++m_Finished; }

    std::atomic<int> m_Finished{0};
};

class BackgroundMapFiles : public CoreWithFiles
{
protected:
    BackgroundMapFiles()
    {
        CollectTypes();
        InstallMapFileServices();
        m_Manager->AddListener(m_Listener);
    }
    ~BackgroundMapFiles() override
    {
        m_Manager->WaitUntilIdle();
        m_Manager->RemoveListener(m_Listener);
        for (const std::shared_ptr<CHierarchy>& map : m_Maps)
            map->Clear();
        HierarchyIOOperations() = SHierarchyIOOperations();
    }

    // The bytes of a map of a root and the named objects below it.
    std::string CompiledMap(const std::vector<std::string>& names)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->CreateObjectEx("Level", "CHierarchyRoot", nullptr);
        for (const std::string& name : names)
            map->CreateObjectEx(name, "CHierarchyObject", map->GetRoot());
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(map->SaveBinary(writer));
        map->Clear();
        return std::string(writer->GetData().begin(), writer->GetData().end());
    }

    std::shared_ptr<CHierarchy> NewMap()
    {
        m_Maps.push_back(CHierarchy::Create(false));
        return m_Maps.back();
    }

    std::shared_ptr<IIOManager> m_Manager = CIOManager::GetInstance();
    std::shared_ptr<CFinishedLoads> m_Listener = std::make_shared<CFinishedLoads>();
    std::vector<std::shared_ptr<CHierarchy>> m_Maps;
};

// A map loaded in the background from a file missing, cut or whole: the job
// ends and is told, the manager is free, and the map notes what it found.
TEST_F(BackgroundMapFiles, ALoadOfAMissingOrCutFileEndsWithTheDamageNoted)
{
    const std::string whole = CompiledMap({"Door", "Window"});
    Data("whole.meskbin", whole);
    Data("whole.meskmap", "<unused/>");
    Data("cut.meskbin", whole.substr(0, whole.size() / 2));
    Data("cut.meskmap", "<unused/>");
    Data("short.meskmap", "<HIERARCHY><OBJECT");
    Start();
    const struct
    {
        const char* m_Path;
        EMapDamage m_Damage;
        int m_Children;
    } cases[] = {
        {"missing.meskmap", EMapDamage::NotFound, 0},
        {"cut.meskmap", EMapDamage::Unreadable, 0},
        {"short.meskmap", EMapDamage::Unreadable, 0},
        {"whole.meskmap", EMapDamage::None, 2},
    };
    int finished = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_Path);
        CLogCapture log;
        std::shared_ptr<CHierarchy> map = NewMap();
        ASSERT_TRUE(m_Manager->LoadHierarchyFromFile(map, row.m_Path, true));
        m_Manager->WaitUntilIdle();
        EXPECT_FALSE(m_Manager->IsBusy());
        EXPECT_EQ(m_Listener->m_Finished, ++finished);
        EXPECT_EQ(GetMapLoadDamage(*map), row.m_Damage) << DescribeMapDamage(GetMapLoadDamage(*map));
        EXPECT_EQ(map->GetRoot() ? map->GetRoot()->GetChildCount() : 0, row.m_Children);
        map->Clear();
        ForgetMapLoadDamage(*map);
    }
}

// Stored objects that join a loaded map from a second stream, cut at any
// length: the job ends, the map keeps its own objects and gets none but the
// stored ones.
TEST_F(BackgroundMapFiles, ALoadWithCutStoredObjectsEndsWithTheMapWhole)
{
    Data("level.meskbin", CompiledMap({"Door"}));
    Data("level.meskmap", "<unused/>");
    std::string stored;
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->CreateObjectEx("Other", "CHierarchyRoot", nullptr);
        std::shared_ptr<CHierarchyObject> chest = map->CreateObjectEx("Chest", "CHierarchyObject", map->GetRoot());
        auto writer = std::make_shared<CMemoryStreamWriter>();
        map->SaveSubtreeStream(writer, chest);
        map->Clear();
        stored.assign(writer->GetData().begin(), writer->GetData().end());
    }
    for (size_t length = 0; length < stored.size(); ++length)
        Data("stored" + std::to_string(length) + ".bin", stored.substr(0, length));
    Start();
    CLogCapture log;
    for (size_t length = 0; length < stored.size(); ++length) {
        SCOPED_TRACE("stored objects cut to " + std::to_string(length) + " bytes");
        std::shared_ptr<CHierarchy> map = NewMap();
        ASSERT_TRUE(m_Manager->LoadHierarchyFromFileAndStream(
            map, "level.meskmap", m_FileSystem->OpenFileEx("stored" + std::to_string(length) + ".bin", false)));
        m_Manager->WaitUntilIdle();
        EXPECT_FALSE(m_Manager->IsBusy());
        ASSERT_TRUE(map->GetRoot());
        ASSERT_GE(map->GetRoot()->GetChildCount(), 1);
        EXPECT_EQ(map->GetRoot()->GetChild(0)->GetName(), "Door");
        for (int i = 1; i < map->GetRoot()->GetChildCount(); ++i)
            EXPECT_EQ(map->GetRoot()->GetChild(i)->GetName(), "Chest");
        map->Clear();
        ForgetMapLoadDamage(*map);
    }
}

// A background save on a disk that fills: the job ends, the manager is free,
// and closing the file answers false with the file and the reason logged.
TEST_F(BackgroundMapFiles, ASaveOnAFullDiskEndsAndItsFileTellsTheFailure)
{
    KELVO_FULL_DISK_TEST();
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i)
        names.push_back("Object" + std::to_string(i));
    Data("level.meskbin", CompiledMap(names));
    Data("level.meskmap", "<unused/>");
    Start();
    std::shared_ptr<CHierarchy> map = NewMap();
    map->LoadMapEx("level.meskmap", true);
    ASSERT_EQ(map->GetRoot()->GetChildCount(), 200);

    const SLimitedRun run = RunWithFileSizeLimit(1024, [&] {
        auto writer = std::make_shared<CStreamWriter>(m_Folder / "saved.meskbin");
        if (!writer->Open(kFileModeWrite) || !m_Manager->SaveHierarchy(map, writer))
            return true;
        m_Manager->WaitUntilIdle();
        return m_Manager->IsBusy() || writer->Close();
    });
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.answer);
    EXPECT_TRUE(LogNames(run.log, "saved.meskbin", std::strerror(EFBIG))) << ::testing::PrintToString(run.log);
}

} // namespace
} // namespace Kelvo::Test
