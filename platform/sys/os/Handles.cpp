#include "platform/sys/os/Handles.h"

#include <cerrno>

namespace Kelvo::os {
namespace {

thread_local uint32_t t_LastError = ERROR_SUCCESS;

} // namespace

uint32_t KernelObject::Wait(uint32_t /*milliseconds*/)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

uint32_t GetLastError() { return t_LastError; }
void SetLastError(uint32_t error) { t_LastError = error; }

void SetLastErrorFromErrno(int error)
{
    switch (error) {
    case 0: SetLastError(ERROR_SUCCESS); break;
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: SetLastError(ERROR_ACCESS_DENIED); break;
    case EBADF: SetLastError(ERROR_INVALID_HANDLE); break;
    case ENOMEM: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    case EEXIST: SetLastError(ERROR_ALREADY_EXISTS); break;
    case ENOTEMPTY: SetLastError(ERROR_DIR_NOT_EMPTY); break;
    case EINVAL: SetLastError(ERROR_INVALID_PARAMETER); break;
    default: SetLastError(ERROR_GEN_FAILURE); break;
    }
}

bool CloseHandle(HANDLE handle)
{
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    handle->Release();
    return true;
}

uint32_t WaitForSingleObject(HANDLE handle, uint32_t milliseconds)
{
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // The wait holds its own reference, so closing the handle meanwhile is safe.
    handle->AddRef();
    const uint32_t result = handle->Wait(milliseconds);
    handle->Release();
    return result;
}

} // namespace Kelvo::os
