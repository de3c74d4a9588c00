#include "core/engine/IOManager.h"

#include "core/engine/interface/IIOListener.h"
#include "core/base/WeakSingleton.h"
#include "core/base/AsyncTask.h"
#include "core/base/Log.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace Kelvo {

// Lives on the requesting thread's stack until the job's thread has copied
// what it needs and set the started flag.
struct CIOManager::SJob
{
    std::shared_ptr<CIOManager> manager;
    std::shared_ptr<IHierarchy> hierarchy;
    std::atomic<bool> started{false};
};

struct CIOManager::SLoadJob : SJob
{
    ELoadMode mode = LOAD_FILE;
    std::string path;
    std::shared_ptr<IXMLNode> document;
    std::optional<bool> flag;
    std::shared_ptr<IStreamReader> stream;
};

struct CIOManager::SSaveJob : SJob
{
    std::shared_ptr<IStreamWriter> writer;
};

namespace {

void WaitUntilTaken(const std::atomic<bool>& started)
{
    while (!started.load())
        std::this_thread::yield();
}

// A map operation that the map subsystem did not install does nothing.
template <typename Operation, typename... Arguments>
void RunOperation(const Operation& operation, const Arguments&... arguments)
{
    if (operation)
        operation(arguments...);
}

} // namespace

SHierarchyIOOperations& HierarchyIOOperations()
{
    static SHierarchyIOOperations s_Operations;
    return s_Operations;
}

std::shared_ptr<IIOManager> CIOManager::GetInstance()
{
    return GetWeakSingleton<IIOManager, CIOManager>();
}

CIOManager::CIOManager(ThreadStarter starter)
    : m_StartThread(std::move(starter))
{
    if (!m_StartThread)
        m_StartThread = [](ThreadHandle& thread, ThreadFunction function, void* job) {
            return StartThread(thread, function, 0, job);
        };
    if (!m_BusyEvent.Create(false, true))
        Log("I/O manager: no busy event; background jobs cannot run");
}

CIOManager::~CIOManager()
{
    // A job's thread holds the manager, so by now it has finished its work;
    // wait for the end of the thread itself (at once when this is that thread).
    m_LoaderThread.Join();
    m_SaverThread.Join();
}

void CIOManager::CloseFinished(ThreadHandle& thread)
{
    // The busy event is taken, so the earlier job has signalled its end and
    // only its last releases remain.
    thread.Join();
    thread.Close();
}

bool CIOManager::TakeForJob(SJob& job, bool complete)
{
    if (m_BusyEvent.Wait() != 0)
        return false;
    job.manager = weak_from_this().lock();
    if (job.manager && job.hierarchy && complete)
        return true;
    m_BusyEvent.Set();
    return false;
}

bool CIOManager::StartJobThread(ThreadHandle& thread, ThreadFunction function, SJob& job, const char* name)
{
    CloseFinished(thread);
    if (!m_StartThread(thread, function, &job)) {
        Log("I/O manager: the %s thread could not be started", name);
        return false;
    }
    WaitUntilTaken(job.started);
    return true;
}

bool CIOManager::StartLoad(SLoadJob& job)
{
    if (!TakeForJob(job, true))
        return false;
    Notify(&IIOListener::OnLoadStarted, job.manager);
    if (StartJobThread(m_LoaderThread, &CIOManager::LoaderThread, job, "loader"))
        return true;
    Notify(&IIOListener::OnLoadNotStarted, job.manager);
    m_BusyEvent.Set();
    return false;
}

uint32_t CIOManager::LoaderThread(void* userData, ThreadHandle*)
{
    auto* job = static_cast<SLoadJob*>(static_cast<SJob*>(userData));
    const ELoadMode mode = job->mode;
    std::shared_ptr<CIOManager> manager = job->manager;
    std::shared_ptr<IHierarchy> hierarchy = job->hierarchy;
    std::shared_ptr<IXMLNode> document = job->document;
    std::shared_ptr<IStreamReader> stream = job->stream;
    const std::string path = job->path;
    const bool flag = job->flag.value_or(false);
    job->started.store(true);

    const SHierarchyIOOperations& operations = HierarchyIOOperations();
    switch (mode) {
    case LOAD_FILE: RunOperation(operations.m_LoadFile, hierarchy, path, flag); break;
    case LOAD_DOCUMENT: RunOperation(operations.m_LoadDocument, hierarchy, document, flag); break;
    case LOAD_FILE_AND_STREAM: RunOperation(operations.m_LoadFileAndStream, hierarchy, path, stream); break;
    case LOAD_DOCUMENT_AND_STREAM:
        RunOperation(operations.m_LoadDocumentAndStream, hierarchy, document, stream);
        break;
    case START_OBJECTS: RunOperation(operations.m_StartObjects, hierarchy); break;
    }
    manager->Notify(&IIOListener::OnLoadFinished, manager);
    manager->m_BusyEvent.Set();
    return 0;
}

bool CIOManager::LoadHierarchyFromStreams(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IXMLNode> document,
                                          std::shared_ptr<IStreamReader> secondStream)
{
    SLoadJob job;
    job.mode = LOAD_DOCUMENT_AND_STREAM;
    job.hierarchy = std::move(hierarchy);
    job.document = std::move(document);
    job.stream = std::move(secondStream);
    return StartLoad(job);
}

bool CIOManager::LoadHierarchyFromFileAndStream(std::shared_ptr<IHierarchy> hierarchy, const std::string& path,
                                                std::shared_ptr<IStreamReader> secondStream)
{
    SLoadJob job;
    job.mode = LOAD_FILE_AND_STREAM;
    job.hierarchy = std::move(hierarchy);
    job.path = path;
    job.stream = std::move(secondStream);
    return StartLoad(job);
}

bool CIOManager::LoadHierarchyFromStream(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IXMLNode> document,
                                         bool flag)
{
    SLoadJob job;
    job.mode = LOAD_DOCUMENT;
    job.hierarchy = std::move(hierarchy);
    job.document = std::move(document);
    job.flag = flag;
    return StartLoad(job);
}

bool CIOManager::LoadHierarchyFromFile(std::shared_ptr<IHierarchy> hierarchy, const std::string& path, bool flag)
{
    SLoadJob job;
    job.mode = LOAD_FILE;
    job.hierarchy = std::move(hierarchy);
    job.path = path;
    job.flag = flag;
    return StartLoad(job);
}

bool CIOManager::RunHierarchyLoadStep(std::shared_ptr<IHierarchy> hierarchy)
{
    SLoadJob job;
    job.mode = START_OBJECTS;
    job.hierarchy = std::move(hierarchy);
    return StartLoad(job);
}

bool CIOManager::SaveHierarchy(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IStreamWriter> writer)
{
    SSaveJob job;
    job.hierarchy = std::move(hierarchy);
    job.writer = std::move(writer);
    if (!TakeForJob(job, job.writer != nullptr))
        return false;
    if (StartJobThread(m_SaverThread, &CIOManager::SaverThread, job, "saver"))
        return true;
    m_BusyEvent.Set();
    return false;
}

uint32_t CIOManager::SaverThread(void* userData, ThreadHandle*)
{
    auto* job = static_cast<SSaveJob*>(static_cast<SJob*>(userData));
    std::shared_ptr<CIOManager> manager = job->manager;
    std::shared_ptr<IHierarchy> hierarchy = job->hierarchy;
    std::shared_ptr<IStreamWriter> writer = job->writer;
    job->started.store(true);

    RunOperation(HierarchyIOOperations().m_Save, hierarchy, writer);
    manager->m_BusyEvent.Set();
    return 0;
}

bool CIOManager::IsBusy()
{
    if (m_BusyEvent.WaitFor(0) != 0)
        return true;
    m_BusyEvent.Set();
    return false;
}

void CIOManager::WaitUntilIdle()
{
    if (m_BusyEvent.Wait() == 0)
        m_BusyEvent.Set();
}

void CIOManager::AddListener(std::shared_ptr<IIOListener> listener)
{
    if (!listener)
        return;
    ScopedLock lock(m_ListenerLock);
    if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
        m_Listeners.push_back(std::move(listener));
}

void CIOManager::RemoveListener(std::shared_ptr<IIOListener> listener)
{
    ScopedLock lock(m_ListenerLock);
    auto it = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (it != m_Listeners.end())
        m_Listeners.erase(it);
}

void CIOManager::ClearListeners()
{
    ScopedLock lock(m_ListenerLock);
    m_Listeners.clear();
}

std::vector<std::shared_ptr<IIOListener>> CIOManager::CopyListeners()
{
    ScopedLock lock(m_ListenerLock);
    return m_Listeners;
}

void CIOManager::Notify(void (IIOListener::*event)(std::shared_ptr<IIOManager>),
                        const std::shared_ptr<IIOManager>& manager)
{
    for (const std::shared_ptr<IIOListener>& listener : CopyListeners())
        if (listener)
            (listener.get()->*event)(manager);
}

std::shared_ptr<IAsyncTask> CIOManager::CreateAsyncTask()
{
    return CAsyncTask::Create();
}

} // namespace Kelvo
