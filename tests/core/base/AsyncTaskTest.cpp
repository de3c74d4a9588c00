#include "core/base/AsyncTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace Kelvo {
namespace {

// A work function that runs until the test opens its gate.
class GatedWork
{
public:
    GatedWork() { m_Gate.Create(true, false); }

    AsyncTaskFunction Function()
    {
        return [this](std::shared_ptr<IAsyncTask> task) {
            Record("work " + std::to_string(task->GetParameter()) + (task->IsWorking() ? " working" : ""));
            m_Gate.Wait();
        };
    }
    AsyncTaskFunction Completion()
    {
        return [this](std::shared_ptr<IAsyncTask> task) {
            Record(std::string("completion") + (task->IsWorking() ? " working" : ""));
        };
    }
    void Open() { m_Gate.Set(); }
    std::vector<std::string> Calls()
    {
        std::lock_guard guard(m_Lock);
        return m_Calls;
    }

private:
    void Record(const std::string& call)
    {
        std::lock_guard guard(m_Lock);
        m_Calls.push_back(call);
    }

    Event m_Gate;
    std::mutex m_Lock;
    std::vector<std::string> m_Calls;
};

TEST(AsyncTask, RunsTheWorkThenTheCompletionOnItsThread)
{
    GatedWork work;
    std::shared_ptr<IAsyncTask> task = CAsyncTask::Create();
    EXPECT_FALSE(task->IsWorking());
    task->SetWork(work.Function(), false);
    task->SetCompletion(work.Completion());
    ASSERT_TRUE(task->Start(7));
    // Working from the moment Start returns.
    EXPECT_TRUE(task->IsWorking());
    EXPECT_EQ(task->GetParameter(), 7);
    work.Open();
    EXPECT_EQ(task->Wait(), 0);
    EXPECT_FALSE(task->IsWorking());
    EXPECT_EQ(work.Calls(), (std::vector<std::string>{"work 7 working", "completion"}));
    EXPECT_EQ(task->Wait(), 0);
}

TEST(AsyncTask, StartsOnceAndOnlyWithWork)
{
    std::shared_ptr<IAsyncTask> task = CAsyncTask::Create();
    EXPECT_EQ(task->Wait(), 2);
    EXPECT_FALSE(task->Start(1));
    EXPECT_EQ(task->GetParameter(), 0);

    std::atomic<int> runs{0};
    task->SetWork([&runs](std::shared_ptr<IAsyncTask>) { ++runs; }, false);
    ASSERT_TRUE(task->Start(1));
    // Changes after the start are ignored, and there is no second start.
    task->SetWork([&runs](std::shared_ptr<IAsyncTask>) { runs += 100; }, true);
    task->SetCompletion([&runs](std::shared_ptr<IAsyncTask>) { runs += 1000; });
    EXPECT_FALSE(task->Start(2));
    EXPECT_EQ(task->Wait(), 0);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(task->IsCancellable());
    EXPECT_EQ(task->GetParameter(), 1);
}

TEST(AsyncTask, CancellingIsOnlyForStartedCancellableTasks)
{
    for (const bool cancellable : {false, true}) {
        std::shared_ptr<IAsyncTask> task = CAsyncTask::Create();
        std::atomic<bool> release{false};
        task->SetWork(
            [&release](std::shared_ptr<IAsyncTask> self) {
                while (!self->IsCancelRequested() && !release.load())
                    SleepMs(1);
            },
            cancellable);
        task->RequestCancel();
        EXPECT_FALSE(task->IsCancelRequested());
        ASSERT_TRUE(task->Start(0));
        EXPECT_EQ(task->IsCancellable(), cancellable);
        task->RequestCancel();
        EXPECT_EQ(task->IsCancelRequested(), cancellable);
        if (!cancellable)
            release.store(true);
        EXPECT_EQ(task->Wait(), 0);
    }
}

TEST(AsyncTask, OutlivesItsOwnerWhileTheWorkerRuns)
{
    GatedWork work;
    std::shared_ptr<IAsyncTask> task = CAsyncTask::Create();
    std::weak_ptr<IAsyncTask> watch = task;
    std::atomic<bool> completed{false};
    task->SetWork(work.Function(), false);
    task->SetCompletion([&completed](std::shared_ptr<IAsyncTask>) { completed.store(true); });
    ASSERT_TRUE(task->Start(3));
    task.reset();
    EXPECT_FALSE(watch.expired());
    work.Open();
    while (!watch.expired())
        SleepMs(1);
    EXPECT_TRUE(completed.load());
}

} // namespace
} // namespace Kelvo
