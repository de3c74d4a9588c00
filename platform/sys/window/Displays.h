// The displays with their names and modes, for whoever picks a display mode.
#pragma once

#include "platform/sys/window/WindowBackend.h"
#include "platform/sys/window/WindowTypes.h"

#include <string>
#include <vector>

namespace Kelvo {

struct DisplayInfo
{
    std::string name;
    RECT bounds;  // screen coordinates
    RECT work;    // the bounds without task bars and docks
    std::vector<DisplayMode> modes; // as the system lists them
};

// The primary display first; MonitorFromWindow answers index + 1. Empty when
// SDL video cannot start.
std::vector<DisplayInfo> GetDisplays();

} // namespace Kelvo
