#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Texture.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/SwapChain.h"
#include "platform/sys/d3d9/Texture.h"
#include "platform/sys/window/Window.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

namespace {

#define KELVO_D3D9_TARGET_CHECK(call, function) CheckDXCall((call), function, __LINE__, kD3D9TargetFile)

template <class T>
void ReleaseAndClear(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

} // namespace

D3DPRESENT_PARAMETERS WindowedPresentParams(HWND window, std::uint32_t width, std::uint32_t height)
{
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.MultiSampleType = D3DMULTISAMPLE_NONE;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = window;
    params.Windowed = 1;
    params.AutoDepthStencilFormat = D3DFMT_D24S8;
    return params;
}

cD3D9BaseRenderer* D3D9Instance()
{
    cRendererCommon* renderer = cRendererCommon::GetInstance();
    if (!renderer || renderer->GetRendererType() != RendererType::DirectX9)
        return nullptr;
    return dynamic_cast<cD3D9BaseRenderer*>(renderer);
}

cD3D9RenderTarget::~cD3D9RenderTarget()
{
    ReleaseSurfaces();
}

void cD3D9RenderTarget::ReleaseSurfaces()
{
    ReleaseAndClear(m_DepthSurface);
    ReleaseAndClear(m_ColorSurface);
}

bool cD3D9RenderTarget::RecreateAtSize(std::uint16_t width, std::uint16_t height)
{
    if (width == m_Width && height == m_Height)
        return true;
    Release();
    m_Width = width;
    m_Height = height;
    return Recreate();
}

bool cD3D9RenderTarget::BeginScene()
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    return m_ColorSurface && renderer && renderer->GetDevice() && Succeeded(renderer->GetDevice()->BeginScene());
}

bool cD3D9RenderTarget::EndScene()
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    return m_ColorSurface && renderer && renderer->GetDevice() && Succeeded(renderer->GetDevice()->EndScene());
}

bool cD3D9RenderTarget::CopyDataToMemTexture(IDirect3DSurface9* surface)
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!renderer || !renderer->GetDevice() || !m_ColorSurface || !surface)
        return false;
    return KELVO_D3D9_TARGET_CHECK(renderer->GetDevice()->GetRenderTargetData(m_ColorSurface, surface),
        "cD3D9RenderTarget::CopyDataToMemTexture");
}

bool cD3D9RenderTarget::ReadPixels(void* buffer, std::uint32_t length)
{
    const std::uint32_t rowBytes = std::uint32_t(m_Width) * 4;
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!renderer || !renderer->GetDevice() || !m_ColorSurface || !buffer || length < rowBytes * m_Height)
        return false;
    IDirect3DSurface9* memory = renderer->GetMemorySurface(D3DFMT_X8R8G8B8, m_Width, m_Height);
    if (!memory || Failed(renderer->GetDevice()->GetRenderTargetData(m_ColorSurface, memory)))
        return false;
    D3DLOCKED_RECT locked{};
    if (!KELVO_D3D9_TARGET_CHECK(memory->LockRect(&locked, nullptr, D3DLOCK_READONLY),
            "cD3D9RenderTarget::ReadPixels"))
        return false;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const auto* in = static_cast<const std::uint8_t*>(locked.pBits);
    if (static_cast<std::uint32_t>(locked.Pitch) == rowBytes) {
        std::memcpy(out, in, std::size_t(rowBytes) * m_Height);
    } else {
        for (std::uint32_t row = 0; row < m_Height; ++row)
            std::memcpy(out + std::size_t(row) * rowBytes, in + std::size_t(row) * locked.Pitch, rowBytes);
    }
    memory->UnlockRect();
    return true;
}

cD3D9RenderWindow::~cD3D9RenderWindow()
{
    ReleaseAndClear(m_DepthSurface);
    ReleaseAndClear(m_ColorSurface);
    ReleaseAndClear(m_SwapChain);
}

void cD3D9RenderWindow::Release()
{
    ReleaseSurfaces();
    if (!m_SwapChain)
        return;
    ReleaseAndClear(m_SwapChain);
    if (cD3D9BaseRenderer* renderer = D3D9Instance())
        renderer->OnRenderTargetReleased(this);
}

bool cD3D9RenderWindow::Create(std::uint32_t width, std::uint32_t height)
{
    if (!m_WindowHandle || m_SwapChain || m_ColorSurface || m_DepthSurface)
        return false;
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!renderer || !renderer->GetDevice())
        return false;
    return m_DefaultWindow ? CreateDefault(width, height) : CreateAdditional();
}

bool cD3D9RenderWindow::CreateDefault(std::uint32_t width, std::uint32_t height)
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    D3D9Log(1, "Recreating of default window");
    if (!renderer->ResizeBackBuffer(width, height))
        return true;
    if (m_ColorSurface && m_SwapChain)
        return true;
    if (m_ColorSurface || m_SwapChain || m_DepthSurface) {
        D3D9Log(3, "cD3D9RenderWindow::Create() : Unreleased data after back buffer resize");
        Release();
        return false;
    }
    IDirect3DDevice9* device = renderer->GetDevice();
    if (Failed(device->GetSwapChain(0, &m_SwapChain))) {
        m_SwapChain = nullptr;
        D3D9Log(3, "Can't acquire default swap chain");
        return false;
    }
    if (!KELVO_D3D9_TARGET_CHECK(m_SwapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_ColorSurface),
            "cD3D9RenderWindow::Create")) {
        m_ColorSurface = nullptr;
        ReleaseAndClear(m_SwapChain);
        return false;
    }
    m_Width = static_cast<std::uint16_t>(width);
    m_Height = static_cast<std::uint16_t>(height);
    return true;
}

bool cD3D9RenderWindow::CreateAdditional()
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (renderer->IsFullscreen())
        return true;
    // A size of 0 takes the window's client size.
    D3DPRESENT_PARAMETERS params = WindowedPresentParams(m_WindowHandle, 0, 0);
    params.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    if (!KELVO_D3D9_TARGET_CHECK(renderer->GetDevice()->CreateAdditionalSwapChain(&params, &m_SwapChain),
            "cD3D9RenderWindow::Create")) {
        m_SwapChain = nullptr;
        return false;
    }
    m_Width = static_cast<std::uint16_t>(params.BackBufferWidth);
    m_Height = static_cast<std::uint16_t>(params.BackBufferHeight);
    if (!KELVO_D3D9_TARGET_CHECK(m_SwapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_ColorSurface),
            "cD3D9RenderWindow::Create"))
        m_ColorSurface = nullptr;
    return true;
}

bool cD3D9RenderWindow::Recreate()
{
    return Create(m_Width, m_Height);
}

bool cD3D9RenderWindow::Resize(std::uint16_t width, std::uint16_t height)
{
    if (width < 1 || height < 1)
        return false;
    RECT window{}, client{};
    if (m_WindowHandle && GetWindowRect(m_WindowHandle, &window) && GetClientRect(m_WindowHandle, &client)) {
        const LONG outerWidth = width + (window.right - window.left) - (client.right - client.left);
        const LONG outerHeight = height + (window.bottom - window.top) - (client.bottom - client.top);
        SetWindowPos(m_WindowHandle, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    return RecreateAtSize(width, height);
}

bool cD3D9RenderWindow::FlipBuffer()
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!m_SwapChain || !renderer || !renderer->GetDevice())
        return false;
    const HRESULT result = m_DefaultWindow ? renderer->GetDevice()->Present(nullptr, nullptr, nullptr, nullptr)
                                           : m_SwapChain->Present(nullptr, nullptr, m_WindowHandle, nullptr, 0);
    return KELVO_D3D9_TARGET_CHECK(result, "cD3D9RenderWindow::FlipBuffer");
}

void cD3D9RenderTexture::Release()
{
    ReleaseSurfaces();
    if (!m_Texture)
        return;
    m_Texture->Release();
    if (cD3D9BaseRenderer* renderer = D3D9Instance())
        renderer->OnRenderTargetReleased(this);
}

std::shared_ptr<ITexture> cD3D9RenderTexture::GetTexture()
{
    return m_BackupOn && m_Backup ? m_Backup : m_Texture;
}

bool cD3D9RenderTexture::Create(std::uint32_t width, std::uint32_t height, const std::shared_ptr<ITexture>& texture)
{
    if (m_ColorSurface || m_DepthSurface || !texture)
        return false;
    m_Width = static_cast<std::uint16_t>(width);
    m_Height = static_cast<std::uint16_t>(height);
    m_Texture = texture;
    return Recreate();
}

bool cD3D9RenderTexture::Recreate()
{
    auto* texture = dynamic_cast<cD3D9Texture*>(m_Texture.get());
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!texture || !renderer || !renderer->GetDevice())
        return false;
    Release();
    if (!texture->CreateRenderable(m_Width, m_Height) || !texture->GetSurface(&m_ColorSurface)) {
        m_ColorSurface = nullptr;
        Release();
        return false;
    }
    m_Width = texture->GetWidth();
    m_Height = texture->GetHeight();
    if (!m_BackupOn)
        return true;
    if (m_Backup && m_Backup->GetWidth() == m_Width && m_Backup->GetHeight() == m_Height)
        return true;
    m_Backup = renderer->CreateBackupTexture(m_Width, m_Height);
    if (m_Backup) {
        renderer->SetNameMapEntry(m_Texture->GetName(), m_Backup);
        return true;
    }
    Release();
    return false;
}

bool cD3D9RenderTexture::Resize(std::uint16_t width, std::uint16_t height)
{
    if (!m_Texture || width == 0 || height == 0)
        return false;
    return RecreateAtSize(width, height);
}

bool cD3D9RenderTexture::EnableBackup(bool enable)
{
    if (enable == m_BackupOn)
        return true;
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!renderer || !m_Texture)
        return false;
    if (enable) {
        m_Backup = renderer->CreateBackupTexture(m_Width, m_Height);
        if (!m_Backup)
            return false;
        CopyToBackup();
        renderer->SetNameMapEntry(m_Texture->GetName(), m_Backup);
    } else {
        renderer->SetNameMapEntry(m_Texture->GetName(), m_Texture);
        m_Backup.reset();
    }
    m_BackupOn = enable;
    return true;
}

bool cD3D9RenderTexture::EndScene()
{
    if (!cD3D9RenderTarget::EndScene())
        return false;
    return m_Backup ? CopyToBackup() : true;
}

bool cD3D9RenderTexture::CopyToBackup()
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    auto* backup = dynamic_cast<cD3D9Texture*>(m_Backup.get());
    if (!renderer || !renderer->GetDevice() || !m_ColorSurface || !m_Texture || !backup)
        return false;
    IDirect3DSurface9* memory = renderer->GetMemorySurface(D3DFMT_X8R8G8B8, m_Width, m_Height);
    if (!memory || Failed(renderer->GetDevice()->GetRenderTargetData(m_ColorSurface, memory)))
        return false;
    D3DLOCKED_RECT source{};
    if (!KELVO_D3D9_TARGET_CHECK(memory->LockRect(&source, nullptr, D3DLOCK_READONLY),
            "cD3D9RenderTexture::CopyToBackup"))
        return false;
    IDirect3DSurface9* target = nullptr;
    D3DLOCKED_RECT destination{};
    if (!backup->GetSurface(&target) ||
        !KELVO_D3D9_TARGET_CHECK(target->LockRect(&destination, nullptr, 0), "cD3D9RenderTexture::CopyToBackup")) {
        if (target)
            target->Release();
        memory->UnlockRect();
        return false;
    }
    // The backup may be smaller than the target when it was made before a
    // resize; copy what both hold.
    const std::uint32_t width = std::min<std::uint32_t>(m_Width, backup->GetWidth());
    const std::uint32_t height = std::min<std::uint32_t>(m_Height, backup->GetHeight());
    for (std::uint32_t row = 0; row < height; ++row) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(source.pBits) + std::size_t(row) * source.Pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(
            static_cast<std::uint8_t*>(destination.pBits) + std::size_t(row) * destination.Pitch);
        for (std::uint32_t column = 0; column < width; ++column)
            out[column] = in[column] | 0xFF000000u;
    }
    target->UnlockRect();
    memory->UnlockRect();
    target->Release();
    return true;
}

} // namespace Kelvo

#undef KELVO_D3D9_TARGET_CHECK
