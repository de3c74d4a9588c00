#include "platform/sys/d3d9/Device.h"

#include "platform/sys/d3d9/Buffers.h"
#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Direct3D9.h"
#include "platform/sys/d3d9/DrawRanges.h"
#include "platform/sys/d3d9/FixedFunction.h"
#include "platform/sys/d3d9/PixelFormats.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/SwapChain.h"
#include "platform/sys/d3d9/Texture.h"
#include "platform/sys/window/Window.h"
#include "core/base/Log.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

using namespace D3D9Layer;

IDirect3DDevice9::IDirect3DDevice9(IDirect3D9* direct3D, HWND focusWindow)
    : m_Direct3D(direct3D), m_FocusWindow(focusWindow)
{
    m_Direct3D->AddRef();
}

IDirect3DDevice9::~IDirect3DDevice9()
{
    {
        auto guard = Lock();
        if (m_Context && m_Context->OnOwnThread())
            m_Context->Enter();
        DropRenderTarget();
        if (m_Implicit)
            IDirect3DSwapChain9::DestroyImplicit(m_Implicit);
        m_Pipeline.reset();
        m_Context.reset();
    }
    m_Direct3D->Release();
}

HRESULT IDirect3DDevice9::Make(IDirect3D9* direct3D, UINT adapter, HWND focusWindow, DWORD behaviour,
    D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device)
{
    DWORD processing = behaviour & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    if (processing != D3DCREATE_HARDWARE_VERTEXPROCESSING && processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING) {
        Log("d3d9: CreateDevice needs one kind of vertex processing (flags 0x%X)", behaviour);
        return D3DERR_INVALIDCALL;
    }
    D3DCAPS9 caps{};
    direct3D->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &caps);
    if (processing == D3DCREATE_HARDWARE_VERTEXPROCESSING && !(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
        return D3DERR_NOTAVAILABLE;
    if (!focusWindow && !params->hDeviceWindow) {
        Log("d3d9: CreateDevice needs a focus or device window");
        return D3DERR_INVALIDCALL;
    }
    D3DPRESENT_PARAMETERS wanted = *params;
    if (!CompletePresentParameters(wanted, focusWindow))
        return D3DERR_INVALIDCALL;

    auto* made = new IDirect3DDevice9(direct3D, focusWindow);
    made->m_Caps = caps;
    made->m_Context = GlContext::Create(wanted.hDeviceWindow ? wanted.hDeviceWindow : focusWindow);
    if (!made->m_Context) {
        made->Release();
        return D3DERR_NOTAVAILABLE;
    }
    made->m_Pipeline = std::make_unique<FixedFunction>(made->m_Context.get());
    auto guard = made->Lock();
    made->m_Context->Enter();
    if (!made->ApplyPresentation(wanted)) {
        guard.unlock();
        made->Release();
        return D3DERR_INVALIDCALL;
    }
    *params = wanted;
    *device = made;
    return D3D_OK;
}

HWND IDirect3DDevice9::DeviceWindow() const
{
    return m_Params.hDeviceWindow ? m_Params.hDeviceWindow : m_FocusWindow;
}

// Window mode, back buffers and the wait for vertical blanks as the parameters ask.
bool IDirect3DDevice9::ApplyPresentation(D3DPRESENT_PARAMETERS& params)
{
    HWND window = params.hDeviceWindow ? params.hDeviceWindow : m_FocusWindow;
    if (m_Context->Window() && window)
        SetWindowDesktopFullscreen(window, params.Windowed ? 0 : 1);
    if (!CompletePresentParameters(params, m_FocusWindow))
        return false;
    DropRenderTarget();
    if (!m_Implicit)
        m_Implicit = IDirect3DSwapChain9::MakeImplicit(this, params);
    else if (!m_Implicit->Rebuild(params))
        return false;
    if (!m_Implicit)
        return false;
    m_Params = params;
    m_RenderTarget = m_Implicit->BackBuffer(0);
    // A new or reset device starts from the default states with nothing bound.
    RestoreDefaultState(params.BackBufferWidth, params.BackBufferHeight);
    m_Context->SetSwapInterval(params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    return true;
}

bool IDirect3DDevice9::EnterContext(const char* call)
{
    if (!m_Context->OnOwnThread()) {
        Log("d3d9: %s needs OpenGL and came from a thread other than the device's", call);
        return false;
    }
    m_Context->Enter();
    return true;
}

void IDirect3DDevice9::ResourceMade(D3DPOOL pool)
{
    if (pool == D3DPOOL_DEFAULT)
        ++m_DefaultResources;
}

void IDirect3DDevice9::ResourceGone(D3DPOOL pool)
{
    if (pool == D3DPOOL_DEFAULT)
        --m_DefaultResources;
}

void IDirect3DDevice9::HoldRenderTarget(IDirect3DSurface9* surface)
{
    DropRenderTarget();
    m_RenderTarget = surface;
    // The device's own back buffers are not counted, or the device would hold itself.
    m_RenderTargetHeld = surface && surface->Container() != m_Implicit;
    if (m_RenderTargetHeld)
        surface->AddRef();
}

void IDirect3DDevice9::DropRenderTarget()
{
    IDirect3DSurface9* held = m_RenderTargetHeld ? m_RenderTarget : nullptr;
    m_RenderTarget = nullptr;
    m_RenderTargetHeld = false;
    if (held)
        held->Release();
}

HRESULT IDirect3DDevice9::TestCooperativeLevel()
{
    LogCall("TestCooperativeLevel");
    auto guard = Lock();
    if (std::optional<HRESULT> scripted = NextScripted(&ControlState::cooperativeAnswers)) {
        // A lost device waits for its reset, as Direct3D 9's does.
        if (*scripted == D3DERR_DEVICELOST || *scripted == D3DERR_DEVICENOTRESET)
            m_ResetDue = true;
        return *scripted;
    }
    return m_ResetDue ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* params)
{
    LogCall("Reset");
    auto guard = Lock();
    if (!params)
        return D3DERR_INVALIDCALL;
    if (!EnterContext("Reset"))
        return D3DERR_INVALIDCALL;
    m_InScene = false;
    if (m_DefaultResources > 0 || m_AdditionalChains > 0 || (m_Implicit && m_Implicit->ExternalReferences() > 0)) {
        Log("d3d9: Reset refused: %d default-pool resources, %d additional swap chains and %u references to "
            "the back buffers are still held",
            m_DefaultResources, m_AdditionalChains, m_Implicit ? m_Implicit->ExternalReferences() : 0);
        m_ResetDue = true;
        return D3DERR_INVALIDCALL;
    }
    if (std::optional<HRESULT> scripted = NextScripted(&ControlState::resetResults)) {
        if (Failed(*scripted)) {
            m_ResetDue = true;
            return *scripted;
        }
    }
    D3DPRESENT_PARAMETERS wanted = *params;
    if (!ApplyPresentation(wanted)) {
        m_ResetDue = true;
        return D3DERR_INVALIDCALL;
    }
    *params = wanted;
    m_ResetDue = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene()
{
    LogCall("BeginScene");
    auto guard = Lock();
    if (m_InScene)
        return D3DERR_INVALIDCALL;
    m_InScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene()
{
    LogCall("EndScene");
    auto guard = Lock();
    if (!m_InScene)
        return D3DERR_INVALIDCALL;
    m_InScene = false;
    if (EnterContext("EndScene")) {
        m_Pipeline->CheckErrors();
        glFlush();
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const RECT* source, const RECT* dest, HWND overrideWindow, const RGNDATA* dirty)
{
    IDirect3DSwapChain9* chain = nullptr;
    {
        auto guard = Lock();
        chain = m_Implicit;
    }
    // The device's own chain lives as long as the device; its Present may
    // wait a refresh period, and does so without the device's lock.
    if (!chain)
        return D3DERR_INVALIDCALL;
    return chain->Present(source, dest, overrideWindow, dirty, 0);
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD)
{
    LogCall("Clear");
    auto guard = Lock();
    if ((count == 0) != (rects == nullptr) || !(flags & D3DCLEAR_TARGET) ||
        (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) || !m_RenderTarget || !m_RenderTarget->Image())
        return D3DERR_INVALIDCALL;
    if (!EnterContext("Clear"))
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& desc = m_RenderTarget->Desc();
    glBindFramebuffer(GL_FRAMEBUFFER, m_RenderTarget->Image()->framebuffer);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Targets without alpha hold 1 there.
    float alpha = desc.Format == D3DFMT_X8R8G8B8 ? 1.0f : float(color >> 24) / 255.0f;
    glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
        float(color & 0xFF) / 255.0f, alpha);
    glEnable(GL_SCISSOR_TEST);
    // The viewport lies inside the target; SetRenderTarget and Reset keep it so.
    const D3DVIEWPORT9& viewport = m_State.viewport;
    LONG viewLeft = LONG(std::min<DWORD>(viewport.X, desc.Width));
    LONG viewTop = LONG(std::min<DWORD>(viewport.Y, desc.Height));
    D3DRECT whole{viewLeft, viewTop, LONG(std::min<DWORD>(viewLeft + viewport.Width, desc.Width)),
        LONG(std::min<DWORD>(viewTop + viewport.Height, desc.Height))};
    for (DWORD i = 0; i < std::max<DWORD>(count, 1); ++i) {
        const D3DRECT& asked = count ? rects[i] : whole;
        LONG left = std::clamp(asked.x1, whole.x1, whole.x2);
        LONG top = std::clamp(asked.y1, whole.y1, whole.y2);
        LONG right = std::clamp(asked.x2, left, whole.x2);
        LONG bottom = std::clamp(asked.y2, top, whole.y2);
        if (right == left || bottom == top)
            continue;
        // Rows are kept top first, so the scissor takes Direct3D's rows as they are.
        glScissor(left, top, right - left, bottom - top);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glPopAttrib();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ForgetGlState();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDeviceCaps(D3DCAPS9* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_Caps;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDirect3D(IDirect3D9** direct3D)
{
    if (!direct3D)
        return D3DERR_INVALIDCALL;
    m_Direct3D->AddRef();
    *direct3D = m_Direct3D;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
    D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* shared)
{
    LogCall("CreateTexture");
    if (shared)
        return D3DERR_INVALIDCALL;
    return IDirect3DTexture9::Make(this, width, height, levels, usage, format, pool, texture);
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
    IDirect3DVertexBuffer9** buffer, HANDLE* shared)
{
    LogCall("CreateVertexBuffer");
    if (!buffer || shared || length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DVertexBuffer9(this, length, usage, fvf, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
    IDirect3DIndexBuffer9** buffer, HANDLE* shared)
{
    LogCall("CreateIndexBuffer");
    if (!buffer || shared || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DIndexBuffer9(this, length, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
    IDirect3DSurface9** surface, HANDLE* shared)
{
    LogCall("CreateOffscreenPlainSurface");
    if (!surface || shared || pool != D3DPOOL_SYSTEMMEM || !FindPixelFormat(format) || width == 0 ||
        height == 0 || width > m_Caps.MaxTextureWidth || height > m_Caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    const PixelFormatInfo* info = FindPixelFormat(format);
    if (info->block && (width % 4 != 0 || height % 4 != 0))
        return D3DERR_INVALIDCALL;
    *surface = IDirect3DSurface9::MakePlain(this, width, height, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    LogCall("GetRenderTargetData");
    auto guard = Lock();
    if (!renderTarget || !destination || !renderTarget->Image() || !destination->Memory() ||
        destination->IsLocked() || destination->Desc().Pool != D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& from = renderTarget->Desc();
    const D3DSURFACE_DESC& to = destination->Desc();
    if (from.Width != to.Width || from.Height != to.Height || from.Format != to.Format)
        return D3DERR_INVALIDCALL;
    if (!EnterContext("GetRenderTargetData"))
        return D3DERR_INVALIDCALL;
    std::vector<uint8_t> packed(size_t(from.Width) * from.Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, renderTarget->Image()->framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, GLsizei(from.Width), GLsizei(from.Height), GL_BGRA, GL_UNSIGNED_BYTE, packed.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    SurfaceMemory& memory = *destination->Memory();
    size_t rowBytes = size_t(from.Width) * 4;
    for (UINT row = 0; row < from.Height; ++row)
        std::memcpy(memory.bytes.data() + size_t(row) * memory.pitch, packed.data() + row * rowBytes, rowBytes);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSwapChain(UINT index, IDirect3DSwapChain9** chain)
{
    auto guard = Lock();
    if (!chain || index != 0 || !m_Implicit)
        return D3DERR_INVALIDCALL;
    m_Implicit->AddRef();
    *chain = m_Implicit;
    return D3D_OK;
}

UINT IDirect3DDevice9::GetNumberOfSwapChains()
{
    return 1;
}

HRESULT IDirect3DDevice9::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* params, IDirect3DSwapChain9** chain)
{
    LogCall("CreateAdditionalSwapChain");
    auto guard = Lock();
    if (!params || !chain || !EnterContext("CreateAdditionalSwapChain"))
        return D3DERR_INVALIDCALL;
    *chain = nullptr;
    D3DPRESENT_PARAMETERS wanted = *params;
    HRESULT result = IDirect3DSwapChain9::MakeAdditional(this, wanted, chain);
    if (Succeeded(result))
        *params = wanted;
    return result;
}

HRESULT IDirect3DDevice9::GetBackBuffer(UINT chain, UINT index, DWORD type, IDirect3DSurface9** surface)
{
    auto guard = Lock();
    if (chain != 0 || !m_Implicit)
        return D3DERR_INVALIDCALL;
    return m_Implicit->GetBackBuffer(index, type, surface);
}

HRESULT IDirect3DDevice9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface)
{
    LogCall("SetRenderTarget");
    auto guard = Lock();
    if (index != 0 || !surface || !surface->Image() || !(surface->Desc().Usage & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    if (surface != m_RenderTarget)
        HoldRenderTarget(surface);
    m_State.viewport = D3DVIEWPORT9{0, 0, surface->Desc().Width, surface->Desc().Height, 0.0f, 1.0f};
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface)
{
    auto guard = Lock();
    if (index != 0 || !surface || !m_RenderTarget)
        return D3DERR_INVALIDCALL;
    m_RenderTarget->AddRef();
    *surface = m_RenderTarget;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    return surface ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT IDirect3DDevice9::CreateQuery(D3DQUERYTYPE, IDirect3DQuery9** query)
{
    LogCall("CreateQuery");
    if (query)
        *query = nullptr;
    return D3DERR_NOTAVAILABLE;
}

void IDirect3DDevice9::RestoreDefaultState(UINT width, UINT height)
{
    m_State = DeviceState::Defaults(width, height);
    for (IDirect3DTexture9*& texture : m_Textures)
        texture = nullptr;
    m_Stream = nullptr;
    m_StreamOffset = 0;
    m_StreamStride = 0;
    m_Indices = nullptr;
}

void IDirect3DDevice9::ForgetGlState()
{
    if (m_Pipeline)
        m_Pipeline->Forget();
}

void IDirect3DDevice9::TakeCheaperState(bool on)
{
    auto guard = Lock();
    if (m_Pipeline)
        m_Pipeline->TakeCheaperState(on);
}

void IDirect3DDevice9::Unbind(const D3D9Object* resource)
{
    auto guard = Lock();
    for (IDirect3DTexture9*& texture : m_Textures)
        if (texture == resource)
            texture = nullptr;
    if (m_Stream == resource)
        m_Stream = nullptr;
    if (m_Indices == resource)
        m_Indices = nullptr;
}

namespace {

// A state's slot, or null when the index names none.
template <size_t N>
DWORD* StateSlot(std::array<DWORD, N>& states, DWORD index)
{
    return index < N ? &states[index] : nullptr;
}

template <size_t N, size_t M>
DWORD* StateSlot(std::array<std::array<DWORD, N>, M>& states, DWORD outer, DWORD index)
{
    return outer < M ? StateSlot(states[outer], index) : nullptr;
}

D3DMATRIX* TransformSlot(DeviceState& state, D3DTRANSFORMSTATETYPE type)
{
    switch (type) {
    case D3DTS_WORLD:
        return &state.world;
    case D3DTS_VIEW:
        return &state.view;
    case D3DTS_PROJECTION:
        return &state.projection;
    default:
        return nullptr;
    }
}

template <class T>
HRESULT StoreState(T* slot, const T* value)
{
    if (!slot || !value)
        return D3DERR_INVALIDCALL;
    *slot = *value;
    return D3D_OK;
}

template <class T>
HRESULT LoadState(const T* slot, T* value)
{
    if (!slot || !value)
        return D3DERR_INVALIDCALL;
    *value = *slot;
    return D3D_OK;
}

} // namespace

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    auto guard = Lock();
    return StoreState(StateSlot(m_State.render, state), &value);
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    auto guard = Lock();
    return LoadState(StateSlot(m_State.render, state), value);
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    auto guard = Lock();
    return StoreState(StateSlot(m_State.sampler, sampler, type), &value);
}

HRESULT IDirect3DDevice9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value)
{
    auto guard = Lock();
    return LoadState(StateSlot(m_State.sampler, sampler, type), value);
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    auto guard = Lock();
    return StoreState(StateSlot(m_State.stage, stage, type), &value);
}

HRESULT IDirect3DDevice9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    auto guard = Lock();
    return LoadState(StateSlot(m_State.stage, stage, type), value);
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    auto guard = Lock();
    return StoreState(TransformSlot(m_State, state), matrix);
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    auto guard = Lock();
    return LoadState(TransformSlot(m_State, state), matrix);
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport)
{
    LogCall("SetViewport");
    auto guard = Lock();
    if (!viewport || !m_RenderTarget)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& desc = m_RenderTarget->Desc();
    uint64_t right = uint64_t(viewport->X) + viewport->Width;
    uint64_t bottom = uint64_t(viewport->Y) + viewport->Height;
    if (viewport->Width == 0 || viewport->Height == 0 || right > desc.Width || bottom > desc.Height ||
        !(viewport->MinZ >= 0.0f && viewport->MinZ <= viewport->MaxZ && viewport->MaxZ <= 1.0f)) {
        Log("d3d9: SetViewport: %ux%u at (%u, %u), depth %g to %g, does not fit a %ux%u target", viewport->Width,
            viewport->Height, viewport->X, viewport->Y, double(viewport->MinZ), double(viewport->MaxZ), desc.Width,
            desc.Height);
        return D3DERR_INVALIDCALL;
    }
    m_State.viewport = *viewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport)
{
    auto guard = Lock();
    return LoadState(&m_State.viewport, viewport);
}

HRESULT IDirect3DDevice9::SetMaterial(const D3DMATERIAL9* material)
{
    auto guard = Lock();
    return StoreState(&m_State.material, material);
}

HRESULT IDirect3DDevice9::GetMaterial(D3DMATERIAL9* material)
{
    auto guard = Lock();
    return LoadState(&m_State.material, material);
}

HRESULT IDirect3DDevice9::LightEnable(DWORD index, BOOL enable)
{
    if (enable) {
        Log("d3d9: LightEnable: light %u cannot be turned on; the layer lights with the ambient colour only", index);
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetFVF(DWORD fvf)
{
    LogCall("SetFVF");
    auto guard = Lock();
    m_State.fvf = fvf;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetFVF(DWORD* fvf)
{
    auto guard = Lock();
    return LoadState(&m_State.fvf, fvf);
}

HRESULT IDirect3DDevice9::SetTexture(DWORD stage, IDirect3DTexture9* texture)
{
    LogCall("SetTexture");
    auto guard = Lock();
    if (stage >= kD3DStageCount ||
        (texture && (texture->Device() != this || texture->Pool() == D3DPOOL_SYSTEMMEM)))
        return D3DERR_INVALIDCALL;
    m_Textures[stage] = texture;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(DWORD stage, IDirect3DTexture9** texture)
{
    auto guard = Lock();
    if (stage >= kD3DStageCount || !texture)
        return D3DERR_INVALIDCALL;
    *texture = m_Textures[stage];
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    LogCall("SetStreamSource");
    auto guard = Lock();
    if (stream != 0 || (buffer && buffer->Device() != this))
        return D3DERR_INVALIDCALL;
    m_Stream = buffer;
    m_StreamOffset = buffer ? offset : 0;
    m_StreamStride = buffer ? stride : 0;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    LogCall("SetIndices");
    auto guard = Lock();
    if (buffer && buffer->Device() != this)
        return D3DERR_INVALIDCALL;
    m_Indices = buffer;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::PrepareDraw(const char* call, D3DPRIMITIVETYPE type, UINT primitiveCount,
    FixedFunctionDraw& draw, UINT& verticesInBuffer)
{
    if (!m_InScene || !m_RenderTarget || !m_RenderTarget->Image()) {
        Log("d3d9: %s outside a scene or without a render target", call);
        return D3DERR_INVALIDCALL;
    }
    std::optional<VertexLayout> layout = DecodeFvf(m_State.fvf);
    if (!layout) {
        Log("d3d9: %s: vertex format 0x%X is not drawn (untransformed positions, two-float texture coordinates)",
            call, m_State.fvf);
        return D3DERR_INVALIDCALL;
    }
    std::optional<uint64_t> needed = VerticesForPrimitives(type, primitiveCount);
    // Counts past 32 bits would wrap in the draw itself.
    if (!m_Stream || m_StreamStride < layout->size || !needed || *needed > 0xFFFFFFFFu)
        return D3DERR_INVALIDCALL;
    uint64_t held = VerticesInStream(m_Stream->Bytes().size(), m_StreamOffset, m_StreamStride, layout->size);
    verticesInBuffer = UINT(std::min<uint64_t>(held, ~0u));
    draw.state = &m_State;
    draw.target = m_RenderTarget->Image();
    draw.opaqueTarget = m_RenderTarget->Desc().Format == D3DFMT_X8R8G8B8;
    for (DWORD i = 0; i < kD3DStageCount; ++i)
        draw.textures[i] = m_Textures[i];
    draw.vertices = m_Stream;
    draw.vertexOffset = m_StreamOffset;
    draw.stride = m_StreamStride;
    draw.layout = *layout;
    draw.type = type;
    draw.count = UINT(*needed);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    LogCall("DrawPrimitive");
    auto guard = Lock();
    FixedFunctionDraw draw;
    UINT held = 0;
    HRESULT result = PrepareDraw("DrawPrimitive", type, primitiveCount, draw, held);
    if (Failed(result))
        return result;
    if (uint64_t(startVertex) + draw.count > held) {
        Log("d3d9: DrawPrimitive: vertices %u to %llu pass the %u the stream holds", startVertex,
            static_cast<unsigned long long>(uint64_t(startVertex) + draw.count), held);
        return D3DERR_INVALIDCALL;
    }
    if (!EnterContext("DrawPrimitive"))
        return D3DERR_INVALIDCALL;
    draw.first = startVertex;
    m_Pipeline->Run(draw);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex,
    UINT numVertices, UINT startIndex, UINT primitiveCount)
{
    LogCall("DrawIndexedPrimitive");
    auto guard = Lock();
    FixedFunctionDraw draw;
    UINT held = 0;
    HRESULT result = PrepareDraw("DrawIndexedPrimitive", type, primitiveCount, draw, held);
    if (Failed(result))
        return result;
    if (!m_Indices || numVertices == 0)
        return D3DERR_INVALIDCALL;
    D3DINDEXBUFFER_DESC indexDesc;
    m_Indices->GetDesc(&indexDesc);
    bool index32 = indexDesc.Format == D3DFMT_INDEX32;
    uint64_t indexCount = m_Indices->Bytes().size() / (index32 ? 4 : 2);
    int64_t lowest = int64_t(baseVertex) + int64_t(minIndex);
    bool fits = uint64_t(startIndex) + draw.count <= indexCount && lowest >= 0 &&
        uint64_t(lowest) + numVertices <= held &&
        IndicesWithin(m_Indices->Bytes().data(), startIndex, draw.count, index32, minIndex, numVertices);
    if (!fits) {
        Log("d3d9: DrawIndexedPrimitive: indices %u to %llu of %llu, vertices %lld to %lld of %u: outside the "
            "bound buffers",
            startIndex, static_cast<unsigned long long>(uint64_t(startIndex) + draw.count),
            static_cast<unsigned long long>(indexCount), static_cast<long long>(lowest),
            static_cast<long long>(lowest + numVertices), held);
        return D3DERR_INVALIDCALL;
    }
    if (!EnterContext("DrawIndexedPrimitive"))
        return D3DERR_INVALIDCALL;
    draw.first = startIndex;
    draw.indices = m_Indices;
    draw.index32 = index32;
    draw.baseVertex = baseVertex;
    m_Pipeline->Run(draw);
    return D3D_OK;
}

} // namespace Kelvo
