#include "newrenderer/Source/LowLevel/DirectX9/D3D9Module.h"

#include <atomic>

namespace Kelvo {

namespace {

std::atomic<HMODULE> s_Module{nullptr};

} // namespace

HMODULE LoadD3D9Module()
{
    FreeD3D9Module();
    s_Module.store(LoadLibraryA("d3d9.dll"));
    return s_Module.load();
}

HMODULE GetD3D9Module()
{
    return s_Module.load();
}

void FreeD3D9Module()
{
    if (HMODULE module = s_Module.exchange(nullptr))
        FreeLibrary(module);
}

} // namespace Kelvo
