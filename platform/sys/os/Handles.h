// Kernel handles of the os layer: the objects behind events, threads and the
// single-instance mutex, closing them, waiting on them and the last error.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Kelvo::os {

// Reference-counted like a Windows kernel object: every handle is one
// reference, and a running thread holds one on its own object.
class KernelObject
{
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    void AddRef() { m_References.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    // One of the WAIT_ results; objects that cannot be waited on fail.
    virtual uint32_t Wait(uint32_t milliseconds);

protected:
    virtual ~KernelObject() = default;

private:
    std::atomic<int> m_References{1};
};

using HANDLE = KernelObject*;

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// An object that threads wait on until it is signalled.
class SignalObject : public KernelObject
{
protected:
    // Waits under the lock until ready() holds, for at most the milliseconds
    // (INFINITE: no limit); false on time-out.
    template <typename Predicate>
    bool WaitUntil(std::unique_lock<std::mutex>& lock, uint32_t milliseconds, Predicate ready)
    {
        if (milliseconds != INFINITE)
            return m_Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
        m_Changed.wait(lock, ready);
        return true;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
};

constexpr uint32_t WAIT_OBJECT_0 = 0x00000000u;
constexpr uint32_t WAIT_ABANDONED = 0x00000080u;
constexpr uint32_t WAIT_TIMEOUT = 0x00000102u;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

// Result codes of the COM and shell calls.
constexpr int32_t S_OK = 0;
constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);

constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr uint32_t ERROR_ACCESS_DENIED = 5;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t ERROR_NO_MORE_FILES = 18;
constexpr uint32_t ERROR_DIR_NOT_EMPTY = 145;
constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_GEN_FAILURE = 31;

// Per thread, as on Windows.
uint32_t GetLastError();
void SetLastError(uint32_t error);
// Stores the error code that stands for a POSIX errno value.
void SetLastErrorFromErrno(int error);

// The object behind a handle when it is of kind T; else null, with
// ERROR_INVALID_HANDLE as the last error.
template <typename T>
T* HandleAs(HANDLE handle)
{
    auto* object = dynamic_cast<T*>(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

bool CloseHandle(HANDLE handle);
uint32_t WaitForSingleObject(HANDLE handle, uint32_t milliseconds);

} // namespace Kelvo::os
