#include "platform/sys/d3d9/Module.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Direct3D9.h"
#include "platform/sys/window/LastError.h"

#include <cstring>
#include <strings.h>

namespace Kelvo {

using namespace D3D9Layer;

namespace {

constexpr uintptr_t kD3D9Module = 0xD3D9;

struct Modules
{
    std::mutex lock;
    int d3d9Loads = 0;
};

Modules& LoadedModules()
{
    static Modules modules;
    return modules;
}

IDirect3D9* CreateExport(UINT sdkVersion)
{
    return Direct3DCreate9(sdkVersion);
}

} // namespace

HMODULE LoadLibraryA(const char* name)
{
    bool fail = false;
    {
        ControlState& control = Control();
        std::lock_guard lock(control.lock);
        fail = control.failLibrary;
    }
    if (!name || strcasecmp(name, "d3d9.dll") != 0 || fail) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Modules& modules = LoadedModules();
    std::lock_guard lock(modules.lock);
    ++modules.d3d9Loads;
    return reinterpret_cast<HMODULE>(kD3D9Module);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    {
        Modules& modules = LoadedModules();
        std::lock_guard lock(modules.lock);
        if (reinterpret_cast<uintptr_t>(module) != kD3D9Module || modules.d3d9Loads == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    bool fail = false;
    {
        ControlState& control = Control();
        std::lock_guard lock(control.lock);
        fail = control.failExport;
    }
    if (!name || std::strcmp(name, "Direct3DCreate9") != 0 || fail) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    IDirect3D9* (*create)(UINT) = CreateExport;
    return reinterpret_cast<FARPROC>(create);
}

BOOL FreeLibrary(HMODULE module)
{
    Modules& modules = LoadedModules();
    std::lock_guard lock(modules.lock);
    if (reinterpret_cast<uintptr_t>(module) != kD3D9Module || modules.d3d9Loads == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    --modules.d3d9Loads;
    return 1;
}

} // namespace Kelvo
