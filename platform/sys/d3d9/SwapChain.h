// IDirect3DSwapChain9: back buffers shown in a window. The device's own
// (implicit) chain lives as long as the device; its references, and those of
// its back buffers, are counted apart so that Reset can refuse while one is held.
#pragma once

#include "platform/sys/d3d9/D3D9Object.h"
#include "platform/sys/d3d9/D3D9Types.h"
#include "platform/sys/d3d9/FramePacer.h"
#include "platform/sys/d3d9/Surface.h"

#include <memory>
#include <vector>

namespace Kelvo {

class IDirect3DDevice9;

class IDirect3DSwapChain9 : public D3D9Object
{
public:
    ULONG AddRef() override;
    ULONG Release() override;

    // Rectangles and dirty regions are not supported and ignored; the whole
    // back buffer is shown, scaled to the window. Any interval but IMMEDIATE
    // waits for the next refresh period where the context does not wait for
    // vertical blanks itself (FramePacer.h), outside the device's lock.
    HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow, const RGNDATA* dirty, DWORD flags);
    // Adds a reference.
    HRESULT GetBackBuffer(UINT index, DWORD type, IDirect3DSurface9** surface);
    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* params);

    // Inside the layer, with the device locked and its context entered.
    // `params` are completed (sizes of 0 take the window's client size).
    static IDirect3DSwapChain9* MakeImplicit(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS& params);
    static HRESULT MakeAdditional(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS& params,
        IDirect3DSwapChain9** chain);
    static void DestroyImplicit(IDirect3DSwapChain9* chain) { delete chain; }
    // New back buffers for new parameters, cleared to black.
    bool Rebuild(D3DPRESENT_PARAMETERS& params);
    ULONG ExternalReferences() const { return m_External; }
    IDirect3DSurface9* BackBuffer(UINT index) const;

protected:
    ~IDirect3DSwapChain9() override;

private:
    IDirect3DSwapChain9(IDirect3DDevice9* device, bool implicit);
    void FreeBuffers();

    struct Buffer
    {
        GlImage image;
        IDirect3DSurface9* surface = nullptr;
    };

    IDirect3DDevice9* m_Device;
    bool m_Implicit;
    ULONG m_External = 0;
    D3DPRESENT_PARAMETERS m_Params{};
    std::vector<std::unique_ptr<Buffer>> m_Buffers;
    FramePacer m_Pacer;
};

// Completes present parameters as Direct3D 9 does: sizes of 0 take the
// window's client size, no count means one, an unknown format X8R8G8B8.
// False for what the layer cannot show.
bool CompletePresentParameters(D3DPRESENT_PARAMETERS& params, HWND fallbackWindow);

} // namespace Kelvo
