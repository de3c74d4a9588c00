// Loads and saves maps on a background thread, one job at a time.
//
// Lock order: the busy event is taken first (by the requesting thread) and
// released by the job's thread; the listener lock is only ever held alone,
// never while a listener runs.
#pragma once

#include "core/engine/interface/IIOManager.h"
#include "core/base/Threads.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kelvo {

// The map's own load and save operations, run on the loader and saver
// threads. The map subsystem installs them once at start-up; an empty entry
// makes its job do nothing.
struct SHierarchyIOOperations
{
    // Mode 0: a map by path, with a flag.
    std::function<void(const std::shared_ptr<IHierarchy>&, const std::string& path, bool flag)> m_LoadFile;
    // Mode 1: a source map from its document, with a flag.
    std::function<void(const std::shared_ptr<IHierarchy>&, const std::shared_ptr<IXMLNode>& document, bool flag)>
        m_LoadDocument;
    // Mode 2: a map by path with a second stream.
    std::function<void(const std::shared_ptr<IHierarchy>&, const std::string& path,
                       const std::shared_ptr<IStreamReader>& stream)>
        m_LoadFileAndStream;
    // Mode 3: a source map from its document and a second stream.
    std::function<void(const std::shared_ptr<IHierarchy>&, const std::shared_ptr<IXMLNode>& document,
                       const std::shared_ptr<IStreamReader>& stream)>
        m_LoadDocumentAndStream;
    // Mode 4: starts the loaded objects.
    std::function<void(const std::shared_ptr<IHierarchy>&)> m_StartObjects;
    // The compiled form.
    std::function<void(const std::shared_ptr<IHierarchy>&, const std::shared_ptr<IStreamWriter>& writer)> m_Save;
};

SHierarchyIOOperations& HierarchyIOOperations();

class CIOManager : public IIOManager, public std::enable_shared_from_this<CIOManager>
{
public:
    // The living manager, or a new one when none lives.
    static std::shared_ptr<IIOManager> GetInstance();

    // How a job's thread is started; the system's threads unless a test
    // needs a start that fails.
    using ThreadStarter = std::function<bool(ThreadHandle& thread, ThreadFunction function, void* job)>;

    explicit CIOManager(ThreadStarter starter = {});
    // Waits for a job that still runs.
    ~CIOManager() override;
    CIOManager(const CIOManager&) = delete;
    CIOManager& operator=(const CIOManager&) = delete;

    bool LoadHierarchyFromStreams(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IXMLNode> document,
                                  std::shared_ptr<IStreamReader> secondStream) override;
    bool LoadHierarchyFromFileAndStream(std::shared_ptr<IHierarchy> hierarchy, const std::string& path,
                                        std::shared_ptr<IStreamReader> secondStream) override;
    bool LoadHierarchyFromStream(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IXMLNode> document,
                                 bool flag) override;
    bool LoadHierarchyFromFile(std::shared_ptr<IHierarchy> hierarchy, const std::string& path, bool flag) override;
    bool RunHierarchyLoadStep(std::shared_ptr<IHierarchy> hierarchy) override;
    bool SaveHierarchy(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IStreamWriter> writer) override;
    bool IsBusy() override;
    void WaitUntilIdle() override;
    void AddListener(std::shared_ptr<IIOListener> listener) override;
    void RemoveListener(std::shared_ptr<IIOListener> listener) override;
    void ClearListeners() override;
    std::shared_ptr<IAsyncTask> CreateAsyncTask() override;

private:
    enum ELoadMode
    {
        LOAD_FILE = 0,
        LOAD_DOCUMENT = 1,
        LOAD_FILE_AND_STREAM = 2,
        LOAD_DOCUMENT_AND_STREAM = 3,
        START_OBJECTS = 4,
    };

    struct SJob;
    struct SLoadJob;
    struct SSaveJob;

    // Takes the busy event for a job (waiting for a running one) and gives
    // it back when the job is refused.
    bool TakeForJob(SJob& job, bool complete);
    // Starts the job's thread and waits until it has taken the job.
    bool StartJobThread(ThreadHandle& thread, ThreadFunction function, SJob& job, const char* name);
    bool StartLoad(SLoadJob& job);
    static uint32_t LoaderThread(void* userData, ThreadHandle* thread);
    static uint32_t SaverThread(void* userData, ThreadHandle* thread);
    // Listeners are called from a copy, so they may change the list meanwhile.
    std::vector<std::shared_ptr<IIOListener>> CopyListeners();
    void Notify(void (IIOListener::*event)(std::shared_ptr<IIOManager>), const std::shared_ptr<IIOManager>& manager);
    // Frees the previous job's thread handle; the thread may still be ending.
    static void CloseFinished(ThreadHandle& thread);

    ThreadStarter m_StartThread;
    ThreadHandle m_LoaderThread;
    ThreadHandle m_SaverThread;
    // Auto-reset, signalled while no job runs.
    Event m_BusyEvent;
    CriticalSection m_ListenerLock;
    std::vector<std::shared_ptr<IIOListener>> m_Listeners;
};

} // namespace Kelvo
