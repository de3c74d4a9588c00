#include "core/base/AsyncTask.h"

#include "core/base/Log.h"

namespace Kelvo {

namespace {

constexpr uint32_t kWorkerStackSize = 0x10000;

} // namespace

std::shared_ptr<IAsyncTask> CAsyncTask::Create()
{
    std::shared_ptr<CAsyncTask> task(new CAsyncTask);
    task->m_Self = task;
    return task;
}

CAsyncTask::~CAsyncTask()
{
    // The worker keeps the task alive, so it has let go of everything here;
    // only the end of its thread is left to wait for.
    m_Thread.Join();
}

void CAsyncTask::SetWork(AsyncTaskFunction work, bool cancellable)
{
    if (m_Started.load())
        return;
    m_Work = std::move(work);
    m_Cancellable = cancellable;
}

void CAsyncTask::SetCompletion(AsyncTaskFunction completion)
{
    if (m_Started.load())
        return;
    m_Completion = std::move(completion);
}

bool CAsyncTask::Start(int32_t parameter)
{
    if (m_Started.load() || !m_Work)
        return false;
    if (!m_StartedEvent.Create(true, false))
        return false;
    if (!m_FinishedEvent.Create(true, false)) {
        m_StartedEvent.Close();
        return false;
    }
    m_StartedEvent.Reset();
    m_FinishedEvent.Reset();
    m_Started.store(true);
    m_Parameter = parameter;

    if (!StartThread(m_Thread, &CAsyncTask::Worker, kWorkerStackSize, this)) {
        Log("Async task: no thread could be started");
        m_Started.store(false);
        m_Parameter = 0;
        m_StartedEvent.Close();
        m_FinishedEvent.Close();
        return false;
    }
    // The worker owns the functions and is working once this returns.
    m_StartedEvent.Wait();
    return true;
}

uint32_t CAsyncTask::Worker(void* userData, ThreadHandle*)
{
    auto* task = static_cast<CAsyncTask*>(userData);
    std::shared_ptr<IAsyncTask> self = task->m_Self.lock();
    AsyncTaskFunction work = std::move(task->m_Work);
    AsyncTaskFunction completion = std::move(task->m_Completion);
    task->m_Work = nullptr;
    task->m_Completion = nullptr;

    task->m_Working.store(true);
    task->m_StartedEvent.Set();

    work(self);
    task->m_Working.store(false);
    if (completion)
        completion(self);
    task->m_FinishedEvent.Set();
    return 0;
}

void CAsyncTask::RequestCancel()
{
    if (m_Started.load() && m_Cancellable)
        m_CancelRequested.store(true);
}

bool CAsyncTask::IsWorking()
{
    return m_Working.load();
}

int CAsyncTask::Wait()
{
    if (!m_Started.load())
        return 2;
    return m_FinishedEvent.Wait();
}

bool CAsyncTask::IsCancellable()
{
    return m_Cancellable;
}

bool CAsyncTask::IsCancelRequested()
{
    return m_CancelRequested.load();
}

int32_t CAsyncTask::GetParameter()
{
    return m_Parameter;
}

} // namespace Kelvo
