#include "core/engine/IOManager.h"

#include "core/reflection/GuidUtils.h"
#include "core/engine/interface/IIOListener.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "platform/sys/os/Thread.h"
#include "core/base/IAsyncTask.h"
#include "tests/core/reflection/TestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace Kelvo {
namespace {

// What a map job saw. The manager hands maps on without looking inside them,
// so a plain record stands behind the map pointer here.
struct SFakeMap
{
    std::mutex lock;
    std::vector<std::string> calls;
    uint32_t thread = 0;
    // Objects the load registers, as a map load does.
    std::vector<std::shared_ptr<CRttiClass>> objects;
    // Jobs wait here while it is closed.
    Event gate;

    SFakeMap() { gate.Create(true, true); }
    void Record(const std::string& call)
    {
        std::lock_guard guard(lock);
        calls.push_back(call);
        thread = os::GetCurrentThreadId();
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard guard(lock);
        return calls;
    }
};

std::shared_ptr<IHierarchy> AsHierarchy(const std::shared_ptr<SFakeMap>& map)
{
    return std::shared_ptr<IHierarchy>(map, reinterpret_cast<IHierarchy*>(map.get()));
}

SFakeMap& FromHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    return *reinterpret_cast<SFakeMap*>(hierarchy.get());
}

std::string Describe(const std::shared_ptr<IXMLNode>& document)
{
    return document ? document->GetName() : "-";
}

std::string Describe(const std::shared_ptr<IStreamReader>& stream)
{
    return stream ? stream->GetName() : "-";
}

void RunJob(const std::shared_ptr<IHierarchy>& hierarchy, const std::string& call)
{
    SFakeMap& map = FromHierarchy(hierarchy);
    map.gate.Wait();
    for (const std::shared_ptr<CRttiClass>& object : map.objects)
        GetObjectRegistry().Register(object);
    map.Record(call);
}

class RecordingIOListener : public IIOListener
{
public:
    void OnLoadStarted(std::shared_ptr<IIOManager>) override { Record("started"); }
    void OnLoadNotStarted(std::shared_ptr<IIOManager>) override { Record("not started"); }
    void OnLoadFinished(std::shared_ptr<IIOManager> manager) override
    {
        Record("finished");
        std::lock_guard guard(m_Lock);
        m_FinishedOn = os::GetCurrentThreadId();
        m_Manager = manager;
    }
    std::vector<std::string> Events()
    {
        std::lock_guard guard(m_Lock);
        return m_Events;
    }

    std::mutex m_Lock;
    std::vector<std::string> m_Events;
    uint32_t m_FinishedOn = 0;
    std::shared_ptr<IIOManager> m_Manager;

private:
    void Record(const std::string& event)
    {
        std::lock_guard guard(m_Lock);
        m_Events.push_back(event);
    }
};

class IOManagerTest : public ::testing::Test
{
protected:
    IOManagerTest()
    {
        SHierarchyIOOperations& operations = HierarchyIOOperations();
        operations.m_LoadFile = [](const std::shared_ptr<IHierarchy>& h, const std::string& path, bool flag) {
            RunJob(h, "file " + path + (flag ? " flag" : " no flag"));
        };
        operations.m_LoadDocument = [](const std::shared_ptr<IHierarchy>& h, const std::shared_ptr<IXMLNode>& d,
                                       bool flag) { RunJob(h, "document " + Describe(d) + (flag ? " flag" : " no flag")); };
        operations.m_LoadFileAndStream = [](const std::shared_ptr<IHierarchy>& h, const std::string& path,
                                            const std::shared_ptr<IStreamReader>& s) {
            RunJob(h, "file " + path + " stream " + Describe(s));
        };
        operations.m_LoadDocumentAndStream = [](const std::shared_ptr<IHierarchy>& h,
                                                const std::shared_ptr<IXMLNode>& d,
                                                const std::shared_ptr<IStreamReader>& s) {
            RunJob(h, "document " + Describe(d) + " stream " + Describe(s));
        };
        operations.m_StartObjects = [](const std::shared_ptr<IHierarchy>& h) { RunJob(h, "start objects"); };
        operations.m_Save = [](const std::shared_ptr<IHierarchy>& h, const std::shared_ptr<IStreamWriter>& w) {
            w->WriteCString("saved");
            RunJob(h, "save");
        };
        m_Manager->AddListener(m_Listener);
    }
    ~IOManagerTest() override
    {
        m_Manager->WaitUntilIdle();
        HierarchyIOOperations() = SHierarchyIOOperations();
    }

    std::shared_ptr<IIOManager> m_Manager = CIOManager::GetInstance();
    std::shared_ptr<RecordingIOListener> m_Listener = std::make_shared<RecordingIOListener>();
    std::shared_ptr<SFakeMap> m_Map = std::make_shared<SFakeMap>();
};

TEST_F(IOManagerTest, ANewManagerIsFreeAndStaysFree)
{
    EXPECT_FALSE(m_Manager->IsBusy());
    EXPECT_FALSE(m_Manager->IsBusy());
    m_Manager->WaitUntilIdle();
    m_Manager->WaitUntilIdle();
    EXPECT_FALSE(m_Manager->IsBusy());
    EXPECT_EQ(CIOManager::GetInstance(), m_Manager);
}

TEST_F(IOManagerTest, EveryLoadRunsItsMapOperationOnTheLoaderThread)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->SetName("map");
    const std::vector<uint8_t> bytes = {1, 2, 3};
    auto stream = std::make_shared<CMemoryStreamReader>(&bytes, "second");
    const std::shared_ptr<IHierarchy> map = AsHierarchy(m_Map);

    EXPECT_TRUE(m_Manager->LoadHierarchyFromFile(map, "level.meskmap", true));
    EXPECT_TRUE(m_Manager->LoadHierarchyFromFile(map, "level.meskmap", false));
    EXPECT_TRUE(m_Manager->LoadHierarchyFromStream(map, document, true));
    EXPECT_TRUE(m_Manager->LoadHierarchyFromFileAndStream(map, "level.meskmap", stream));
    EXPECT_TRUE(m_Manager->LoadHierarchyFromStreams(map, document, stream));
    EXPECT_TRUE(m_Manager->LoadHierarchyFromStreams(map, nullptr, nullptr));
    EXPECT_TRUE(m_Manager->RunHierarchyLoadStep(map));
    m_Manager->WaitUntilIdle();

    EXPECT_EQ(m_Map->Calls(), (std::vector<std::string>{"file level.meskmap flag", "file level.meskmap no flag",
                                                         "document map flag", "file level.meskmap stream second",
                                                         "document map stream second", "document - stream -",
                                                         "start objects"}));
    EXPECT_NE(m_Map->thread, os::GetCurrentThreadId());
    std::vector<std::string> expected;
    for (int i = 0; i < 7; ++i)
        expected.insert(expected.end(), {"started", "finished"});
    EXPECT_EQ(m_Listener->Events(), expected);
}

TEST_F(IOManagerTest, ALoadIsBusyUntilItsOperationReturnsAndReportsTheEndOnTheLoaderThread)
{
    m_Map->gate.Reset();
    ASSERT_TRUE(m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "level.meskmap", false));
    EXPECT_TRUE(m_Manager->IsBusy());
    EXPECT_EQ(m_Listener->Events(), (std::vector<std::string>{"started"}));
    m_Map->gate.Set();
    m_Manager->WaitUntilIdle();
    EXPECT_FALSE(m_Manager->IsBusy());
    EXPECT_EQ(m_Listener->Events(), (std::vector<std::string>{"started", "finished"}));
    std::lock_guard guard(m_Listener->m_Lock);
    EXPECT_EQ(m_Listener->m_FinishedOn, m_Map->thread);
    EXPECT_EQ(m_Listener->m_Manager, m_Manager);
}

TEST_F(IOManagerTest, ASecondRequestWaitsForTheFirstJob)
{
    auto second = std::make_shared<SFakeMap>();
    m_Map->gate.Reset();
    ASSERT_TRUE(m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "first", false));
    std::atomic<bool> returned{false};
    std::thread requester([&] {
        EXPECT_TRUE(m_Manager->SaveHierarchy(AsHierarchy(second), std::make_shared<CMemoryStreamWriter>()));
        returned.store(true);
    });
    // However long the first job takes, the second request stays blocked.
    SleepMs(50);
    EXPECT_FALSE(returned.load());
    EXPECT_TRUE(second->Calls().empty());
    m_Map->gate.Set();
    requester.join();
    m_Manager->WaitUntilIdle();
    EXPECT_EQ(m_Map->Calls(), (std::vector<std::string>{"file first no flag"}));
    EXPECT_EQ(second->Calls(), (std::vector<std::string>{"save"}));
}

TEST_F(IOManagerTest, SavingWritesOnTheSaverThreadAndTellsNoListener)
{
    std::vector<uint8_t> bytes;
    auto writer = std::make_shared<CMemoryStreamWriter>(&bytes);
    m_Map->gate.Reset();
    ASSERT_TRUE(m_Manager->SaveHierarchy(AsHierarchy(m_Map), writer));
    EXPECT_TRUE(m_Manager->IsBusy());
    m_Map->gate.Set();
    m_Manager->WaitUntilIdle();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "saved");
    EXPECT_NE(m_Map->thread, os::GetCurrentThreadId());
    EXPECT_TRUE(m_Listener->Events().empty());
}

TEST_F(IOManagerTest, RefusedRequestsLeaveTheManagerFree)
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    EXPECT_FALSE(m_Manager->LoadHierarchyFromFile(nullptr, "level", false));
    EXPECT_FALSE(m_Manager->LoadHierarchyFromStreams(nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_Manager->RunHierarchyLoadStep(nullptr));
    EXPECT_FALSE(m_Manager->SaveHierarchy(AsHierarchy(m_Map), nullptr));
    EXPECT_FALSE(m_Manager->SaveHierarchy(nullptr, writer));
    EXPECT_FALSE(m_Manager->IsBusy());
    m_Manager->WaitUntilIdle();
    EXPECT_TRUE(m_Listener->Events().empty());

    // A manager that no shared pointer owns cannot hand itself to a job.
    CIOManager loose;
    EXPECT_FALSE(loose.LoadHierarchyFromFile(AsHierarchy(m_Map), "level", false));
    EXPECT_FALSE(loose.IsBusy());

    EXPECT_TRUE(m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "level", false));
    m_Manager->WaitUntilIdle();
    EXPECT_EQ(m_Map->Calls().size(), 1u);
}

TEST_F(IOManagerTest, AJobWhoseThreadDoesNotStartIsReportedAndLeavesTheManagerFree)
{
    std::atomic<int> refusals{0};
    auto manager = std::make_shared<CIOManager>([&](ThreadHandle& thread, ThreadFunction function, void* job) {
        if (refusals.load() > 0) {
            --refusals;
            return false;
        }
        return StartThread(thread, function, 0, job);
    });
    manager->AddListener(m_Listener);
    const std::shared_ptr<IHierarchy> map = AsHierarchy(m_Map);

    refusals = 1;
    EXPECT_FALSE(manager->LoadHierarchyFromFile(map, "level", false));
    EXPECT_EQ(m_Listener->Events(), (std::vector<std::string>{"started", "not started"}));
    EXPECT_FALSE(manager->IsBusy());

    // A save that does not start tells no listener, as saves never do.
    refusals = 1;
    auto writer = std::make_shared<CMemoryStreamWriter>();
    EXPECT_FALSE(manager->SaveHierarchy(map, writer));
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_TRUE(writer->GetData().empty());
    EXPECT_EQ(m_Listener->Events().size(), 2u);
    EXPECT_TRUE(m_Map->Calls().empty());

    // The next job starts and runs.
    EXPECT_TRUE(manager->LoadHierarchyFromFile(map, "again", true));
    manager->WaitUntilIdle();
    EXPECT_EQ(m_Map->Calls(), (std::vector<std::string>{"file again flag"}));
    EXPECT_EQ(m_Listener->Events(), (std::vector<std::string>{"started", "not started", "started", "finished"}));
    // The listener holds the manager it last heard from.
    manager->ClearListeners();
}

TEST_F(IOManagerTest, ListenersAreListedOnce)
{
    auto other = std::make_shared<RecordingIOListener>();
    m_Manager->AddListener(m_Listener);
    m_Manager->AddListener(other);
    m_Manager->AddListener(nullptr);
    m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "a", false);
    m_Manager->WaitUntilIdle();
    EXPECT_EQ(m_Listener->Events(), (std::vector<std::string>{"started", "finished"}));
    EXPECT_EQ(other->Events(), (std::vector<std::string>{"started", "finished"}));

    m_Manager->RemoveListener(m_Listener);
    m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "b", false);
    m_Manager->WaitUntilIdle();
    EXPECT_EQ(m_Listener->Events().size(), 2u);
    EXPECT_EQ(other->Events().size(), 4u);

    m_Manager->ClearListeners();
    m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "c", false);
    m_Manager->WaitUntilIdle();
    EXPECT_EQ(other->Events().size(), 4u);
}

TEST_F(IOManagerTest, TheLastOwnerMayLetGoWhileAJobRuns)
{
    std::weak_ptr<IIOManager> watch = m_Manager;
    m_Map->gate.Reset();
    ASSERT_TRUE(m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "level", false));
    m_Manager->ClearListeners();
    m_Listener.reset();
    m_Manager.reset();
    EXPECT_FALSE(watch.expired());
    m_Map->gate.Set();
    // The job's thread releases the manager last.
    while (!watch.expired())
        std::this_thread::yield();
    EXPECT_EQ(m_Map->Calls().size(), 1u);
    m_Manager = CIOManager::GetInstance();
}

TEST_F(IOManagerTest, MakesAsynchronousTasks)
{
    std::shared_ptr<IAsyncTask> task = m_Manager->CreateAsyncTask();
    ASSERT_TRUE(task);
    std::atomic<int> seen{0};
    task->SetWork([&seen](std::shared_ptr<IAsyncTask> self) { seen.store(self->GetParameter()); }, false);
    ASSERT_TRUE(task->Start(42));
    EXPECT_EQ(task->Wait(), 0);
    EXPECT_EQ(seen.load(), 42);
}

TEST_F(IOManagerTest, ObjectsAreLookedUpWhileAMapLoadsThem)
{
    Kelvo::Test::CollectTestTypes();
    std::vector<MESK_GUID> ids;
    for (int i = 0; i < 200; ++i) {
        ids.push_back(NewGuid());
        m_Map->objects.push_back(Kelvo::Test::CTestBase::GetStaticTypeInfo()->CreateInstance(&ids.back(), nullptr));
    }
    ASSERT_TRUE(m_Manager->LoadHierarchyFromFile(AsHierarchy(m_Map), "level", false));
    while (m_Manager->IsBusy())
        for (const MESK_GUID& id : ids)
            FindRegisteredObject(id);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(FindRegisteredObject(ids[i]), m_Map->objects[i]);
    for (const auto& object : m_Map->objects)
        GetObjectRegistry().Unregister(*object);
}

} // namespace
} // namespace Kelvo
