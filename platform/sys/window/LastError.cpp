#include "platform/sys/window/LastError.h"

namespace Kelvo {
namespace {

thread_local DWORD t_LastError = 0;

} // namespace

DWORD GetLastError()
{
    return t_LastError;
}

void SetLastError(DWORD error)
{
    t_LastError = error;
}

} // namespace Kelvo
