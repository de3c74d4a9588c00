#include "platform/sys/window/TouchInput.h"

#include "platform/sys/window/LastError.h"
#include "platform/sys/window/WindowState.h"

#include <algorithm>

namespace Kelvo {

using namespace WindowLayer;

namespace {

BOOL SetTouchRegistration(HWND window, bool registered, ULONG flags)
{
    return WithWindow(window, [&](State&, WindowRecord& record) -> BOOL {
        record.touchRegistered = registered;
        record.touchFlags = registered ? flags : 0;
        return 1;
    });
}

} // namespace

BOOL RegisterTouchWindow(HWND window, ULONG flags)
{
    return SetTouchRegistration(window, true, flags);
}

BOOL UnregisterTouchWindow(HWND window)
{
    return SetTouchRegistration(window, false, 0);
}

BOOL IsTouchWindow(HWND window, ULONG* flags)
{
    State& state = GetState();
    Lock lock(state.lock);
    WindowRecord* record = LookUpWindow(state, window);
    if (flags)
        *flags = record ? record->touchFlags : 0;
    return record && record->touchRegistered;
}

BOOL GetTouchInputInfo(HTOUCHINPUT input, UINT count, TOUCHINPUT* records, int recordSize)
{
    if (recordSize != static_cast<int>(sizeof(TOUCHINPUT)) || (count > 0 && !records)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& state = GetState();
    Lock lock(state.lock);
    auto it = state.touchInputs.find(reinterpret_cast<uintptr_t>(input));
    if (it == state.touchInputs.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    size_t written = std::min<size_t>(count, it->second.size());
    std::copy_n(it->second.begin(), written, records);
    return 1;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT input)
{
    State& state = GetState();
    Lock lock(state.lock);
    if (!state.touchInputs.erase(reinterpret_cast<uintptr_t>(input))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return 1;
}

} // namespace Kelvo
