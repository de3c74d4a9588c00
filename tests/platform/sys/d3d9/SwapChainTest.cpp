#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/SwapChain.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Kelvo::D3D9Tests {
namespace {

using SwapChain = D3D9Test;

TEST_F(SwapChain, AdditionalChainTakesItsWindowsSizeAndHoldsUpAReset)
{
    MakeDevice(64, 48);
    HWND second = MakeWindow(RECT{0, 0, 150, 90});
    D3DPRESENT_PARAMETERS params = WindowedParams(second);
    IDirect3DSwapChain9* chain = nullptr;
    ASSERT_EQ(m_Device->CreateAdditionalSwapChain(&params, &chain), D3D_OK);
    EXPECT_EQ(params.BackBufferWidth, 150u);
    EXPECT_EQ(params.BackBufferHeight, 90u);
    D3DPRESENT_PARAMETERS kept{};
    ASSERT_EQ(chain->GetPresentParameters(&kept), D3D_OK);
    EXPECT_EQ(kept.hDeviceWindow, second);

    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(chain->GetBackBuffer(1, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_Device->SetRenderTarget(0, backBuffer), D3D_OK);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    std::vector<uint8_t> green = ReadRenderTarget(m_Device, backBuffer);
    ASSERT_EQ(green.size(), 150u * 90u * 4u);
    EXPECT_EQ(green[1], 0xFF);
    EXPECT_EQ(chain->Present(nullptr, nullptr, second, nullptr, 0), D3D_OK);

    IDirect3DSurface9* own = nullptr;
    m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &own);
    m_Device->SetRenderTarget(0, own);
    own->Release();
    backBuffer->Release();
    D3DPRESENT_PARAMETERS reset = WindowedParams(m_Window, 64, 48);
    EXPECT_EQ(m_Device->Reset(&reset), D3DERR_INVALIDCALL) << "an additional swap chain lives";
    EXPECT_EQ(chain->Release(), 0u);
    EXPECT_EQ(m_Device->Reset(&reset), D3D_OK);
}

TEST_F(SwapChain, TheDevicesOwnChainIsChainZero)
{
    MakeDevice(64, 48);
    EXPECT_EQ(m_Device->GetNumberOfSwapChains(), 1u);
    IDirect3DSwapChain9* chain = nullptr;
    EXPECT_EQ(m_Device->GetSwapChain(1, &chain), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_Device->GetSwapChain(0, &chain), D3D_OK);
    IDirect3DSurface9* fromChain = nullptr;
    IDirect3DSurface9* fromDevice = nullptr;
    ASSERT_EQ(chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &fromChain), D3D_OK);
    ASSERT_EQ(m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &fromDevice), D3D_OK);
    EXPECT_EQ(fromChain, fromDevice);
    EXPECT_EQ(m_Device->GetBackBuffer(1, 0, D3DBACKBUFFER_TYPE_MONO, &fromDevice), D3DERR_INVALIDCALL);
    EXPECT_EQ(fromChain->Release(), 2u);
    EXPECT_EQ(fromDevice->Release(), 1u);
    EXPECT_EQ(chain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
    D3DPRESENT_PARAMETERS params{};
    ASSERT_EQ(chain->GetPresentParameters(&params), D3D_OK);
    EXPECT_EQ(params.BackBufferWidth, 64u);
    EXPECT_EQ(chain->Release(), 0u);
}

// Back buffers are stored in the order their pixels lie in memory, the
// order a window's framebuffer keeps too: the driver reads them back as BGRA
// bytes, and showing one in a window is a plain copy.
TEST_F(SwapChain, BackBuffersAreStoredInTheirPixelsOrder)
{
    MakeDevice(64, 48);
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}) {
        SCOPED_TRACE(format);
        D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 64, 48);
        params.BackBufferFormat = format;
        ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
        IDirect3DSurface9* backBuffer = nullptr;
        ASSERT_EQ(m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
        GLint bound = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer->Image()->framebuffer);
        GLint order = 0;
        GLint type = 0;
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &order);
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
        EXPECT_EQ(order, GL_BGRA);
        EXPECT_EQ(type, GL_UNSIGNED_BYTE);

        // What is drawn reads back unchanged.
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80336699, 1.0f, 0), D3D_OK);
        const std::vector<uint8_t> pixels = ReadRenderTarget(m_Device, backBuffer);
        ASSERT_EQ(pixels.size(), 64u * 48u * 4u);
        EXPECT_EQ(pixels[0], 0x99);
        EXPECT_EQ(pixels[1], 0x66);
        EXPECT_EQ(pixels[2], 0x33);
        if (format == D3DFMT_A8R8G8B8) {
            EXPECT_EQ(pixels[3], 0x80);
        }
        backBuffer->Release();
    }
}

// The surfaceless context has no swap interval, and a headless window no
// display mode: interval one holds presents a 60 Hz period apart. A lower
// bound only; how much longer they take depends on the machine.
TEST_F(SwapChain, IntervalOneKeepsPresentsARefreshPeriodApartWithoutASwapInterval)
{
    MakeDevice(64, 48);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(m_Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    EXPECT_GE(taken.count(), 29.0 / 60.0);
}

} // namespace
} // namespace Kelvo::D3D9Tests
