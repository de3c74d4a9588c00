#include "core/engine/IOManager.h"

#include "core/engine/IIOListener.h"
#include "platform/win32/AsyncTask.h"
#include "platform/win32/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace Kelvo {

struct CIOManager::SLoadJob
{
    ELoadMode mode = LOAD_FILE;
    std::shared_ptr<CIOManager> manager;
    std::shared_ptr<IHierarchy> hierarchy;
    std::string path;
    std::shared_ptr<IXMLNode> document;
    std::optional<bool> flag;
    std::shared_ptr<IStreamReader> stream;
    // Set by the thread once it has copied what it needs: the record lives
    // on the requesting thread's stack.
    std::atomic<bool> started{false};
};

struct CIOManager::SSaveJob
{
    std::shared_ptr<CIOManager> manager;
    std::shared_ptr<IHierarchy> hierarchy;
    std::shared_ptr<IStreamWriter> writer;
    std::atomic<bool> started{false};
};

namespace {

void WaitUntilTaken(const std::atomic<bool>& started)
{
    while (!started.load())
        std::this_thread::yield();
}

} // namespace

SHierarchyIOOperations& HierarchyIOOperations()
{
    static SHierarchyIOOperations s_Operations;
    return s_Operations;
}

std::shared_ptr<IIOManager> CIOManager::GetInstance()
{
    static std::mutex s_Lock;
    static std::weak_ptr<IIOManager> s_Instance;
    std::lock_guard lock(s_Lock);
    std::shared_ptr<IIOManager> manager = s_Instance.lock();
    if (!manager) {
        manager = std::make_shared<CIOManager>();
        s_Instance = manager;
    }
    return manager;
}

CIOManager::CIOManager()
{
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

bool CIOManager::StartLoad(SLoadJob& job)
{
    if (m_BusyEvent.Wait() != 0)
        return false;
    job.manager = weak_from_this().lock();
    if (!job.manager || !job.hierarchy) {
        m_BusyEvent.Set();
        return false;
    }
    Notify(&IIOListener::OnLoadStarted, job.manager);
    CloseFinished(m_LoaderThread);
    if (!StartThread(m_LoaderThread, &CIOManager::LoaderThread, 0, &job)) {
        Log("I/O manager: the loader thread could not be started");
        Notify(&IIOListener::OnLoadNotStarted, job.manager);
        m_BusyEvent.Set();
        return false;
    }
    WaitUntilTaken(job.started);
    return true;
}

uint32_t CIOManager::LoaderThread(void* userData, ThreadHandle*)
{
    auto* job = static_cast<SLoadJob*>(userData);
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
    case LOAD_FILE:
        if (operations.m_LoadFile)
            operations.m_LoadFile(hierarchy, path, flag);
        break;
    case LOAD_DOCUMENT:
        if (operations.m_LoadDocument)
            operations.m_LoadDocument(hierarchy, document, flag);
        break;
    case LOAD_FILE_AND_STREAM:
        if (operations.m_LoadFileAndStream)
            operations.m_LoadFileAndStream(hierarchy, path, stream);
        break;
    case LOAD_DOCUMENT_AND_STREAM:
        if (operations.m_LoadDocumentAndStream)
            operations.m_LoadDocumentAndStream(hierarchy, document, stream);
        break;
    case START_OBJECTS:
        if (operations.m_StartObjects)
            operations.m_StartObjects(hierarchy);
        break;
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
    if (m_BusyEvent.Wait() != 0)
        return false;
    SSaveJob job;
    job.manager = weak_from_this().lock();
    job.hierarchy = std::move(hierarchy);
    job.writer = std::move(writer);
    if (!job.manager || !job.hierarchy || !job.writer) {
        m_BusyEvent.Set();
        return false;
    }
    CloseFinished(m_SaverThread);
    if (!StartThread(m_SaverThread, &CIOManager::SaverThread, 0, &job)) {
        Log("I/O manager: the saver thread could not be started");
        m_BusyEvent.Set();
        return false;
    }
    WaitUntilTaken(job.started);
    return true;
}

uint32_t CIOManager::SaverThread(void* userData, ThreadHandle*)
{
    auto* job = static_cast<SSaveJob*>(userData);
    std::shared_ptr<CIOManager> manager = job->manager;
    std::shared_ptr<IHierarchy> hierarchy = job->hierarchy;
    std::shared_ptr<IStreamWriter> writer = job->writer;
    job->started.store(true);

    if (const auto& save = HierarchyIOOperations().m_Save)
        save(hierarchy, writer);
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
