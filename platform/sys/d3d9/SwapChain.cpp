#include "platform/sys/d3d9/SwapChain.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/PixelFormats.h"
#include "platform/sys/window/SdlEvents.h"
#include "platform/sys/window/Window.h"
#include "core/base/Log.h"

#include <SDL.h>

#include <thread>

namespace Kelvo {

bool CompletePresentParameters(D3DPRESENT_PARAMETERS& params, HWND fallbackWindow)
{
    HWND window = params.hDeviceWindow ? params.hDeviceWindow : fallbackWindow;
    if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0) {
        RECT client{0, 0, 0, 0};
        if (!params.Windowed || !window || !GetClientRect(window, &client)) {
            Log("d3d9: a back buffer without a size needs a window in windowed mode");
            return false;
        }
        if (params.BackBufferWidth == 0)
            params.BackBufferWidth = UINT(std::max<LONG>(client.right, 1));
        if (params.BackBufferHeight == 0)
            params.BackBufferHeight = UINT(std::max<LONG>(client.bottom, 1));
    }
    if (params.BackBufferFormat == D3DFMT_UNKNOWN)
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (params.BackBufferCount == 0)
        params.BackBufferCount = 1;
    if (params.BackBufferFormat != D3DFMT_X8R8G8B8 && params.BackBufferFormat != D3DFMT_A8R8G8B8) {
        Log("d3d9: back buffer format 0x%08X is not supported", params.BackBufferFormat);
        return false;
    }
    if (params.BackBufferCount > 3 || params.BackBufferWidth > 16384 || params.BackBufferHeight > 16384) {
        Log("d3d9: %u back buffers of %ux%u are not supported", params.BackBufferCount, params.BackBufferWidth,
            params.BackBufferHeight);
        return false;
    }
    if (params.EnableAutoDepthStencil) {
        Log("d3d9: automatic depth buffers are not supported");
        return false;
    }
    return true;
}

IDirect3DSwapChain9::IDirect3DSwapChain9(IDirect3DDevice9* device, bool implicit)
    : m_Device(device), m_Implicit(implicit)
{
    if (!m_Implicit) {
        m_Device->AddRef();
        m_Device->SwapChainMade();
    }
}

IDirect3DSwapChain9::~IDirect3DSwapChain9()
{
    if (m_Implicit) {
        FreeBuffers();
        return;
    }
    {
        auto guard = m_Device->Lock();
        FreeBuffers();
        m_Device->SwapChainGone();
    }
    m_Device->Release();
}

IDirect3DSwapChain9* IDirect3DSwapChain9::MakeImplicit(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS& params)
{
    auto* chain = new IDirect3DSwapChain9(device, true);
    if (!chain->Rebuild(params)) {
        delete chain;
        return nullptr;
    }
    return chain;
}

HRESULT IDirect3DSwapChain9::MakeAdditional(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS& params,
    IDirect3DSwapChain9** chain)
{
    auto* made = new IDirect3DSwapChain9(device, false);
    if (!made->Rebuild(params)) {
        made->Release();
        return D3DERR_INVALIDCALL;
    }
    *chain = made;
    return D3D_OK;
}

ULONG IDirect3DSwapChain9::AddRef()
{
    if (!m_Implicit)
        return D3D9Object::AddRef();
    m_Device->AddRef();
    return ++m_External;
}

ULONG IDirect3DSwapChain9::Release()
{
    if (!m_Implicit)
        return D3D9Object::Release();
    ULONG left = --m_External;
    m_Device->Release();
    return left;
}

void IDirect3DSwapChain9::FreeBuffers()
{
    GlContext* context = m_Device->Context();
    for (auto& buffer : m_Buffers) {
        IDirect3DSurface9::Destroy(buffer->surface);
        context->Delete(GlContext::Kind::Framebuffer, buffer->image.framebuffer);
        context->Delete(GlContext::Kind::Texture, buffer->image.texture);
    }
    m_Buffers.clear();
}

bool IDirect3DSwapChain9::Rebuild(D3DPRESENT_PARAMETERS& params)
{
    if (!CompletePresentParameters(params, m_Device->DeviceWindow()))
        return false;
    FreeBuffers();
    m_Params = params;
    // Storage named with the pixels' own order (BGRA, as a window's
    // framebuffer keeps them too), so that showing a frame is a plain copy
    // for a software driver rather than a shader pass that swaps channels.
    const PixelFormatInfo* pixels = FindPixelFormat(params.BackBufferFormat);
    for (UINT i = 0; i < params.BackBufferCount; ++i) {
        auto buffer = std::make_unique<Buffer>();
        glGenTextures(1, &buffer->image.texture);
        glBindTexture(GL_TEXTURE_2D, buffer->image.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(pixels->glInternal), GLsizei(params.BackBufferWidth),
            GLsizei(params.BackBufferHeight), 0, pixels->glFormat, pixels->glType, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &buffer->image.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer->image.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer->image.texture, 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glPopAttrib();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        IDirect3DSurface9::Parts parts;
        parts.device = m_Device;
        parts.container = this;
        parts.desc = D3DSURFACE_DESC{params.BackBufferFormat, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET,
            D3DPOOL_DEFAULT, D3DMULTISAMPLE_NONE, 0, params.BackBufferWidth, params.BackBufferHeight};
        parts.image = &buffer->image;
        buffer->surface = new IDirect3DSurface9(std::move(parts));
        m_Buffers.push_back(std::move(buffer));
        if (!complete) {
            Log("d3d9: a %ux%u back buffer is incomplete", params.BackBufferWidth, params.BackBufferHeight);
            FreeBuffers();
            m_Device->ForgetGlState();
            return false;
        }
    }
    m_Device->ForgetGlState();
    m_Pacer.Forget();
    return true;
}

IDirect3DSurface9* IDirect3DSwapChain9::BackBuffer(UINT index) const
{
    return index < m_Buffers.size() ? m_Buffers[index]->surface : nullptr;
}

HRESULT IDirect3DSwapChain9::Present(const RECT*, const RECT*, HWND overrideWindow, const RGNDATA*, DWORD flags)
{
    D3D9Layer::LogCall("Present");
    auto guard = m_Device->Lock();
    if (m_Device->ResetDue())
        return D3DERR_DEVICELOST;
    if (!m_Device->EnterContext("Present"))
        return D3DERR_INVALIDCALL;
    GlContext* context = m_Device->Context();
    HWND window = overrideWindow ? overrideWindow : m_Params.hDeviceWindow;
    SDL_Window* target = window ? GetSdlWindow(window) : nullptr;
    const bool keep = (flags & D3DPRESENT_DONOTFLIP) != 0;
    // Headless, the back buffer stays as drawn.
    if (!keep && context->Window() && !m_Buffers.empty()) {
        const D3DSURFACE_DESC& desc = m_Buffers[0]->surface->Desc();
        context->Present(m_Buffers[0]->image.framebuffer, int(desc.Width), int(desc.Height), target);
        m_Device->ForgetGlState();
    }
    // A kept picture has no swap to wait on: the pacer keeps the rate.
    if (m_Params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE || (!keep && context->WaitsForVerticalBlanks()))
        return D3D_OK;
    const FramePacer::Clock::time_point due = m_Pacer.Next(RefreshRateOf(target));
    guard.unlock();
    std::this_thread::sleep_until(due);
    return D3D_OK;
}

HRESULT IDirect3DSwapChain9::GetBackBuffer(UINT index, DWORD type, IDirect3DSurface9** surface)
{
    if (!surface || index >= m_Buffers.size() || type != D3DBACKBUFFER_TYPE_MONO)
        return D3DERR_INVALIDCALL;
    *surface = m_Buffers[index]->surface;
    AddRef();
    return D3D_OK;
}

HRESULT IDirect3DSwapChain9::GetPresentParameters(D3DPRESENT_PARAMETERS* params)
{
    if (!params)
        return D3DERR_INVALIDCALL;
    *params = m_Params;
    return D3D_OK;
}

} // namespace Kelvo
