// What the engine core may ask of the application that hosts it.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

class IHost
{
public:
    virtual ~IHost() = default;

    virtual HWND GetWindowHandle() = 0;
    // The chosen display mode; meaningful once the application has chosen it.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
};

} // namespace Kelvo
