// One job run on a thread of its own, polled by its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Kelvo {

class IAsyncTask;

// Work and completion functions get the task, through which they read the
// cancel request and the parameter.
using AsyncTaskFunction = std::function<void(std::shared_ptr<IAsyncTask> task)>;

class IAsyncTask
{
public:
    virtual ~IAsyncTask() = default;
    // Both setters are ignored once the task has started.
    virtual void SetWork(AsyncTaskFunction work, bool cancellable) = 0;
    virtual void SetCompletion(AsyncTaskFunction completion) = 0;
    // Returns once the worker has taken over the functions; false without
    // work, on a second start or when no thread can be made.
    virtual bool Start(int32_t parameter) = 0;
    // Only for a started, cancellable task; the work decides when to stop.
    virtual void RequestCancel() = 0;
    // True while the work function runs.
    virtual bool IsWorking() = 0;
    // Until the completion has returned: 0 signalled, 1 abandoned, 2 failed
    // (also before a successful start).
    virtual int Wait() = 0;
    virtual bool IsCancellable() = 0;
    virtual bool IsCancelRequested() = 0;
    virtual int32_t GetParameter() = 0;
};

} // namespace Kelvo
