// IDirect3DDevice9: life cycle (cooperative-level test, reset, scene bracket,
// present, clear) and the creation of resources. One lock guards the device
// and everything made on it; OpenGL work runs on the thread that created the
// device, which holds the context (GlContext.h). Calls that need OpenGL fail
// with D3DERR_INVALIDCALL on other threads; Release works on any thread.
#pragma once

#include "platform/sys/d3d9/D3D9Object.h"
#include "platform/sys/d3d9/D3D9StateTypes.h"
#include "platform/sys/d3d9/DeviceState.h"
#include "platform/sys/d3d9/GlContext.h"

#include <memory>
#include <mutex>

namespace Kelvo {

class IDirect3D9;
class IDirect3DIndexBuffer9;
class IDirect3DQuery9;
class IDirect3DSurface9;
class IDirect3DSwapChain9;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;
class FixedFunction;
struct FixedFunctionDraw;

class IDirect3DDevice9 : public D3D9Object
{
public:
    // D3D_OK, a scripted answer, or D3DERR_DEVICENOTRESET while a reset is due.
    HRESULT TestCooperativeLevel();
    // Fails while a DEFAULT-pool resource, an additional swap chain or a
    // reference to the device's own swap chain or back buffers is held; a
    // failure leaves the device waiting for a reset. Completes `params`.
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT BeginScene();
    HRESULT EndScene();
    // Shows back buffer 0 of the device's swap chain; headless, the back
    // buffer keeps its content.
    HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow, const RGNDATA* dirty);
    // Only D3DCLEAR_TARGET: the layer makes no depth or stencil buffers.
    // Clears the viewport, or the given rectangles clipped to it.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

    HRESULT GetDeviceCaps(D3DCAPS9* caps);
    // Adds a reference.
    HRESULT GetDirect3D(IDirect3D9** direct3D);

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
        IDirect3DTexture9** texture, HANDLE* shared);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
        HANDLE* shared);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
        IDirect3DIndexBuffer9** buffer, HANDLE* shared);
    // SYSTEMMEM only.
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
        IDirect3DSurface9** surface, HANDLE* shared);
    // From a render target into a system-memory surface of its size and format.
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination);

    // Each adds a reference.
    HRESULT GetSwapChain(UINT index, IDirect3DSwapChain9** chain);
    UINT GetNumberOfSwapChains();
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* params, IDirect3DSwapChain9** chain);
    HRESULT GetBackBuffer(UINT chain, UINT index, DWORD type, IDirect3DSurface9** surface);

    // One render target (index 0): a back buffer or a render-target texture
    // level. The viewport becomes the whole target.
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface);
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface);
    // No depth surfaces: only null is accepted.
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface);
    // No query kind is available (resource statistics included).
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9** query);

    // Fixed-function state, kept as given. Stages and samplers run from 0 to 7.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
    // World, view and projection.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
    // Inside the render target, with 0 <= MinZ <= MaxZ <= 1.
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport);
    HRESULT SetMaterial(const D3DMATERIAL9* material);
    HRESULT GetMaterial(D3DMATERIAL9* material);
    // The layer lights nothing: lights can only be off.
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT SetFVF(DWORD fvf);
    HRESULT GetFVF(DWORD* fvf);

    // Bindings hold no reference: a resource that goes away unbinds itself.
    // MANAGED and render-target textures only.
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture);
    HRESULT GetTexture(DWORD stage, IDirect3DTexture9** texture);
    // Stream 0 only.
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer);

    // Inside a scene. A draw whose vertices, indices or index values reach
    // past the bound buffers (or past [minIndex, minIndex + numVertices))
    // answers D3DERR_INVALIDCALL and draws nothing.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT numVertices,
        UINT startIndex, UINT primitiveCount);

    // Inside the layer.
    static HRESULT Make(IDirect3D9* direct3D, UINT adapter, HWND focusWindow, DWORD behaviour,
        D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_Mutex); }
    GlContext* Context() const { return m_Context.get(); }
    // Makes the context current for an OpenGL call; false, with a log line,
    // off the context's thread.
    bool EnterContext(const char* call);
    const D3DCAPS9& Caps() const { return m_Caps; }
    void ResourceMade(D3DPOOL pool);
    void ResourceGone(D3DPOOL pool);
    void SwapChainMade() { ++m_AdditionalChains; }
    void SwapChainGone() { --m_AdditionalChains; }
    HWND DeviceWindow() const;
    bool ResetDue() const { return m_ResetDue; }
    // Forgets every binding of a resource that goes away.
    void Unbind(const D3D9Object* resource);
    // After OpenGL work outside drawing that changes what drawing keeps set
    // (framebuffer bindings, masks, textures bound): the next draw sets all.
    void ForgetGlState();
    // Off, draws take the state they name even where a cheaper state gives
    // the same pixels; on by default.
    void TakeCheaperState(bool on);

protected:
    ~IDirect3DDevice9() override;

private:
    IDirect3DDevice9(IDirect3D9* direct3D, HWND focusWindow);
    bool ApplyPresentation(D3DPRESENT_PARAMETERS& params);
    void HoldRenderTarget(IDirect3DSurface9* surface);
    void DropRenderTarget();
    void RestoreDefaultState(UINT width, UINT height);
    // The checked parts of a draw: the vertex layout and the stream, or the reason.
    HRESULT PrepareDraw(const char* call, D3DPRIMITIVETYPE type, UINT primitiveCount, FixedFunctionDraw& draw,
        UINT& verticesInBuffer);

    IDirect3D9* m_Direct3D;
    HWND m_FocusWindow;
    D3DCAPS9 m_Caps{};
    D3DPRESENT_PARAMETERS m_Params{};
    std::recursive_mutex m_Mutex;
    std::unique_ptr<GlContext> m_Context;
    IDirect3DSwapChain9* m_Implicit = nullptr;
    IDirect3DSurface9* m_RenderTarget = nullptr;
    bool m_RenderTargetHeld = false; // a reference is held (not for the device's own back buffers)
    bool m_ResetDue = false;
    bool m_InScene = false;
    int m_DefaultResources = 0;
    int m_AdditionalChains = 0;

    DeviceState m_State;
    IDirect3DTexture9* m_Textures[kD3DStageCount] = {};
    IDirect3DVertexBuffer9* m_Stream = nullptr;
    UINT m_StreamOffset = 0;
    UINT m_StreamStride = 0;
    IDirect3DIndexBuffer9* m_Indices = nullptr;
    std::unique_ptr<FixedFunction> m_Pipeline;
};

} // namespace Kelvo
