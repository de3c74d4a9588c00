#include "platform/sys/d3d9/Direct3D9.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/window/Displays.h"
#include "core/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Kelvo {

using namespace D3D9Layer;

namespace {

struct Adapter
{
    std::string deviceName;
    std::string description;
    HMONITOR monitor;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE current;
};

std::vector<D3DDISPLAYMODE> ModesOf(const DisplayInfo& display)
{
    std::vector<D3DDISPLAYMODE> modes;
    for (const DisplayMode& mode : display.modes) {
        // SDL gives 0 when it does not know the rate; displays run at 60 Hz then.
        D3DDISPLAYMODE made{UINT(mode.width), UINT(mode.height), UINT(mode.refreshRate ? mode.refreshRate : 60),
            D3DFMT_X8R8G8B8};
        bool known = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
            return m.Width == made.Width && m.Height == made.Height && m.RefreshRate == made.RefreshRate;
        });
        if (!known)
            modes.push_back(made);
    }
    return modes;
}

// The adapters as they are now: the displays, with the tests' changes over them.
std::vector<Adapter> ListAdapters()
{
    std::vector<DisplayInfo> displays = GetDisplays();
    ControlState& control = Control();
    std::lock_guard lock(control.lock);
    UINT count = control.adapterCount ? *control.adapterCount : UINT(displays.size());
    std::vector<Adapter> adapters;
    for (UINT i = 0; i < count; ++i) {
        Adapter adapter;
        char name[32];
        std::snprintf(name, sizeof name, "\\\\.\\DISPLAY%u", i + 1);
        adapter.deviceName = name;
        adapter.monitor = reinterpret_cast<HMONITOR>(uintptr_t(i + 1));
        adapter.current = D3DDISPLAYMODE{1920, 1080, 60, D3DFMT_X8R8G8B8};
        if (i < displays.size()) {
            const DisplayInfo& display = displays[i];
            adapter.description = display.name.empty() ? "OpenGL display" : display.name;
            adapter.modes = ModesOf(display);
            adapter.current = D3DDISPLAYMODE{UINT(display.bounds.right - display.bounds.left),
                UINT(display.bounds.bottom - display.bounds.top), 60, D3DFMT_X8R8G8B8};
        } else {
            adapter.description = "OpenGL display";
            adapter.modes = {adapter.current};
        }
        auto changed = control.adapters.find(i);
        if (changed != control.adapters.end()) {
            const AdapterOverride& over = changed->second;
            adapter.deviceName = over.deviceName.value_or(adapter.deviceName);
            adapter.description = over.description.value_or(adapter.description);
            adapter.monitor = over.monitor.value_or(adapter.monitor);
            adapter.modes = over.modes.value_or(adapter.modes);
        }
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

void CopyText(char* target, size_t size, const std::string& text)
{
    size_t count = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), count);
    target[count] = '\0';
}

} // namespace

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    LogCall("Direct3DCreate9");
    if (sdkVersion != D3D_SDK_VERSION) {
        Log("d3d9: Direct3DCreate9 with version %u, not %u", sdkVersion, D3D_SDK_VERSION);
        return nullptr;
    }
    {
        ControlState& control = Control();
        std::lock_guard lock(control.lock);
        if (control.failCreate)
            return nullptr;
    }
    return new IDirect3D9;
}

UINT IDirect3D9::GetAdapterCount()
{
    return UINT(ListAdapters().size());
}

HRESULT IDirect3D9::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* identifier)
{
    std::vector<Adapter> adapters = ListAdapters();
    if (!identifier || adapter >= adapters.size())
        return D3DERR_INVALIDCALL;
    std::memset(identifier, 0, sizeof *identifier);
    CopyText(identifier->Driver, sizeof identifier->Driver, "OpenGL");
    CopyText(identifier->Description, sizeof identifier->Description, adapters[adapter].description);
    CopyText(identifier->DeviceName, sizeof identifier->DeviceName, adapters[adapter].deviceName);
    identifier->DriverVersion = (int64_t(4) << 48) | (int64_t(5) << 32);
    return D3D_OK;
}

HMONITOR IDirect3D9::GetAdapterMonitor(UINT adapter)
{
    std::vector<Adapter> adapters = ListAdapters();
    return adapter < adapters.size() ? adapters[adapter].monitor : nullptr;
}

UINT IDirect3D9::GetAdapterModeCount(UINT adapter, D3DFORMAT format)
{
    std::vector<Adapter> adapters = ListAdapters();
    if (adapter >= adapters.size() || format != D3DFMT_X8R8G8B8)
        return 0;
    return UINT(adapters[adapter].modes.size());
}

HRESULT IDirect3D9::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT index, D3DDISPLAYMODE* mode)
{
    std::vector<Adapter> adapters = ListAdapters();
    if (!mode || adapter >= adapters.size() || format != D3DFMT_X8R8G8B8 ||
        index >= adapters[adapter].modes.size())
        return D3DERR_INVALIDCALL;
    *mode = adapters[adapter].modes[index];
    return D3D_OK;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    std::vector<Adapter> adapters = ListAdapters();
    if (!mode || adapter >= adapters.size())
        return D3DERR_INVALIDCALL;
    *mode = adapters[adapter].current;
    return D3D_OK;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
    if (!caps || adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    *caps = CurrentCaps();
    caps->AdapterOrdinal = adapter;
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
    D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device)
{
    LogCall("CreateDevice");
    if (!device || !params || adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    return IDirect3DDevice9::Make(this, adapter, focusWindow, behaviour, params, device);
}

} // namespace Kelvo
