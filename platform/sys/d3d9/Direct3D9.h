// IDirect3D9: the adapters (one per display, in the window layer's order),
// their identifiers, monitors, modes and capabilities, and device creation.
#pragma once

#include "platform/sys/d3d9/D3D9Object.h"
#include "platform/sys/d3d9/D3D9Types.h"

namespace Kelvo {

class IDirect3DDevice9;

class IDirect3D9 : public D3D9Object
{
public:
    UINT GetAdapterCount();
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier);
    // What MonitorFromWindow answers for a window on the adapter's display.
    HMONITOR GetAdapterMonitor(UINT adapter);
    // Modes are listed in D3DFMT_X8R8G8B8 only; other formats have none.
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format);
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT index, D3DDISPLAYMODE* mode);
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    // D3DDEVTYPE_HAL only; the reference rasteriser is not available.
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps);
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
        D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);

private:
    friend IDirect3D9* Direct3DCreate9(UINT sdkVersion);
    IDirect3D9() = default;
    ~IDirect3D9() override = default;
};

// Null unless the version is D3D_SDK_VERSION.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

} // namespace Kelvo
