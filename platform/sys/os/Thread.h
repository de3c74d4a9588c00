// Threads of the os layer.
#pragma once

#include "platform/sys/os/Handles.h"

#include <cstdint>

namespace Kelvo::os {

using THREAD_START_ROUTINE = uint32_t (*)(void* parameter);

constexpr uint32_t CREATE_SUSPENDED = 0x00000004u;
constexpr uint32_t STILL_ACTIVE = 259;

// The thread runs on when its handle is closed. A stack size of 0, or one
// below the system default, gets the default.
HANDLE CreateThread(uint32_t stackSize, THREAD_START_ROUTINE routine, void* parameter, uint32_t flags,
                    uint32_t* threadId);
// Starts a suspended thread; the previous suspend count (1), 0 when it ran
// already, 0xFFFFFFFF for a handle that is not a thread.
uint32_t ResumeThread(HANDLE thread);
// STILL_ACTIVE while the thread runs.
bool GetExitCodeThread(HANDLE thread, uint32_t* exitCode);
uint32_t GetCurrentThreadId();

void Sleep(uint32_t milliseconds);

} // namespace Kelvo::os
