// An application host without a window, of a fixed 1024 x 768 size, for
// tests that create the engine.
#pragma once

#include "core/engine/interface/IHost.h"

namespace Kelvo::Test {

class WindowlessHost : public IHost
{
public:
    HWND GetWindowHandle() override { return nullptr; }
    int GetWidth() override { return 1024; }
    int GetHeight() override { return 768; }
};

} // namespace Kelvo::Test
