#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include "platform/sys/d3d9/PixelFormats.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <cstring>

namespace Kelvo::D3D9Tests {

D3DPRESENT_PARAMETERS WindowedParams(HWND window, UINT width, UINT height)
{
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = window;
    params.Windowed = 1;
    params.AutoDepthStencilFormat = D3DFMT_D24S8;
    params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    return params;
}

void D3D9Test::SetUp()
{
    SelectWindowBackend(WindowBackend::Headless);
    ResetD3D9Control();
    WindowTests::RegisterTestClass("D3D9Window", &DefWindowProc);
    m_Window = MakeWindow(RECT{100, 100, 420, 300});
    ASSERT_NE(m_Window, nullptr);
}

void D3D9Test::TearDown()
{
    ReleaseAll();
    EXPECT_EQ(CountLiveD3D9Objects(), 0);
    ResetD3D9Control();
    SelectWindowBackend(WindowBackend::Headless);
}

HWND D3D9Test::MakeWindow(const RECT& frame)
{
    return CreateWindowEx(0, "D3D9Window", "Game", WS_CAPTION, frame.left, frame.top, frame.right - frame.left,
        frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
}

void D3D9Test::MakeDevice(UINT width, UINT height, HWND window)
{
    if (!m_Direct3D)
        m_Direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_Direct3D, nullptr);
    D3DPRESENT_PARAMETERS params = WindowedParams(window ? window : m_Window, width, height);
    ASSERT_EQ(m_Direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window ? window : m_Window,
                  D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &params, &m_Device),
        D3D_OK);
}

void D3D9Test::ReleaseAll()
{
    if (m_Device) {
        EXPECT_EQ(m_Device->Release(), 0u);
    }
    if (m_Direct3D) {
        EXPECT_EQ(m_Direct3D->Release(), 0u);
    }
    m_Device = nullptr;
    m_Direct3D = nullptr;
}

std::vector<uint8_t> ReadSurface(IDirect3DSurface9* surface)
{
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    const PixelFormatInfo* info = FindPixelFormat(desc.Format);
    D3DLOCKED_RECT locked;
    if (surface->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return {};
    UINT rowBytes = RowBytes(*info, desc.Width);
    UINT rows = RowCount(*info, desc.Height);
    std::vector<uint8_t> bytes(size_t(rowBytes) * rows);
    for (UINT row = 0; row < rows; ++row)
        std::memcpy(bytes.data() + size_t(row) * rowBytes, static_cast<uint8_t*>(locked.pBits) + size_t(row) * locked.Pitch,
            rowBytes);
    surface->UnlockRect();
    return bytes;
}

std::vector<uint8_t> ReadRenderTarget(IDirect3DDevice9* device, IDirect3DSurface9* target)
{
    D3DSURFACE_DESC desc;
    target->GetDesc(&desc);
    IDirect3DSurface9* memory = nullptr;
    EXPECT_EQ(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &memory,
                  nullptr),
        D3D_OK);
    if (!memory)
        return {};
    std::vector<uint8_t> bytes;
    if (device->GetRenderTargetData(target, memory) == D3D_OK)
        bytes = ReadSurface(memory);
    memory->Release();
    return bytes;
}

D3DSURFACE_DESC BackBufferDesc(IDirect3DDevice9* device)
{
    D3DSURFACE_DESC desc{};
    IDirect3DSurface9* backBuffer = nullptr;
    if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) == D3D_OK) {
        backBuffer->GetDesc(&desc);
        backBuffer->Release();
    }
    return desc;
}

} // namespace Kelvo::D3D9Tests
