// Kernel handles of the os layer: the objects behind events, threads and the
// single-instance mutex, closing them, waiting on them and the last error.
#pragma once

#include <atomic>
#include <cstdint>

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

constexpr uint32_t WAIT_OBJECT_0 = 0x00000000u;
constexpr uint32_t WAIT_ABANDONED = 0x00000080u;
constexpr uint32_t WAIT_TIMEOUT = 0x00000102u;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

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

bool CloseHandle(HANDLE handle);
uint32_t WaitForSingleObject(HANDLE handle, uint32_t milliseconds);

} // namespace Kelvo::os
