// The calling thread's last error code, set by the layer's failing calls.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

DWORD GetLastError();
void SetLastError(DWORD error);

} // namespace Kelvo
