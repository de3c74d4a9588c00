// Critical sections and events of the os layer.
#pragma once

#include "platform/sys/os/Handles.h"

#include <mutex>
#include <optional>

namespace Kelvo::os {

// Recursive, like the Windows kind: the owning thread may enter again.
struct CRITICAL_SECTION
{
    std::optional<std::recursive_mutex> mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);

// Unnamed events only; null when the event cannot be made.
HANDLE CreateEventA(bool manualReset, bool initialState);
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);

} // namespace Kelvo::os
