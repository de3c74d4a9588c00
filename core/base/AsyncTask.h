// The one implementation of IAsyncTask. A task is one-shot: a new job takes a
// new task.
#pragma once

#include "core/base/IAsyncTask.h"
#include "core/base/Threads.h"

#include <atomic>

namespace Kelvo {

class CAsyncTask : public IAsyncTask
{
public:
    static std::shared_ptr<IAsyncTask> Create();
    // Waits for a worker that still runs (only possible when the task is
    // released on its own worker thread, where it returns at once).
    ~CAsyncTask() override;
    CAsyncTask(const CAsyncTask&) = delete;
    CAsyncTask& operator=(const CAsyncTask&) = delete;

    void SetWork(AsyncTaskFunction work, bool cancellable) override;
    void SetCompletion(AsyncTaskFunction completion) override;
    bool Start(int32_t parameter) override;
    void RequestCancel() override;
    bool IsWorking() override;
    int Wait() override;
    bool IsCancellable() override;
    bool IsCancelRequested() override;
    int32_t GetParameter() override;

private:
    CAsyncTask() = default;
    static uint32_t Worker(void* userData, ThreadHandle* thread);

    std::weak_ptr<IAsyncTask> m_Self;
    Event m_StartedEvent;
    Event m_FinishedEvent;
    AsyncTaskFunction m_Work;
    AsyncTaskFunction m_Completion;
    ThreadHandle m_Thread;
    bool m_Cancellable = false;
    // Written and read on both threads.
    std::atomic<bool> m_CancelRequested{false};
    std::atomic<bool> m_Working{false};
    std::atomic<bool> m_Started{false};
    int32_t m_Parameter = 0;
};

} // namespace Kelvo
