#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/SwapChain.h"
#include "platform/sys/d3d9/Texture.h"
#include "platform/sys/window/Window.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::D3D9Tests {
namespace {

using Device = D3D9Test;

// Clears the back buffer and reads it back through a system-memory surface.
std::vector<uint8_t> ClearAndRead(IDirect3DDevice9* device, D3DCOLOR color, DWORD count = 0,
    const D3DRECT* rects = nullptr)
{
    EXPECT_EQ(device->Clear(count, rects, D3DCLEAR_TARGET, color, 1.0f, 0), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    EXPECT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    std::vector<uint8_t> bytes = ReadRenderTarget(device, backBuffer);
    backBuffer->Release();
    return bytes;
}

TEST_F(Device, CreatedSurfacelessWithTheWindowsClientSize)
{
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window);
    params.BackBufferFormat = D3DFMT_UNKNOWN;
    params.BackBufferCount = 0;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_Window,
                  D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &params, &device),
        D3D_OK);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Context()->Window(), nullptr) << "headless: surfaceless";
    EXPECT_EQ(params.BackBufferWidth, 320u);
    EXPECT_EQ(params.BackBufferHeight, 200u);
    EXPECT_EQ(params.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(params.BackBufferCount, 1u);

    D3DSURFACE_DESC desc = BackBufferDesc(device);
    EXPECT_EQ(desc.Width, 320u);
    EXPECT_EQ(desc.Height, 200u);
    EXPECT_EQ(desc.Usage, D3DUSAGE_RENDERTARGET);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL) << "back buffers do not lock";
    EXPECT_EQ(backBuffer->Release(), 0u);

    IDirect3D9* owner = nullptr;
    ASSERT_EQ(device->GetDirect3D(&owner), D3D_OK);
    EXPECT_EQ(owner, direct3D);
    owner->Release();
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
}

TEST_F(Device, CreationRefusesWhatItCannotMake)
{
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    struct Case
    {
        DWORD flags;
        D3DDEVTYPE type;
        bool window;
        D3DFORMAT format;
        BOOL depth;
        HRESULT result;
    };
    const DWORD hardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const Case cases[] = {
        {0, D3DDEVTYPE_HAL, true, D3DFMT_X8R8G8B8, 0, D3DERR_INVALIDCALL},
        {hardware | D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DDEVTYPE_HAL, true, D3DFMT_X8R8G8B8, 0, D3DERR_INVALIDCALL},
        {hardware, D3DDEVTYPE_REF, true, D3DFMT_X8R8G8B8, 0, D3DERR_NOTAVAILABLE},
        {hardware, D3DDEVTYPE_HAL, false, D3DFMT_X8R8G8B8, 0, D3DERR_INVALIDCALL},
        {hardware, D3DDEVTYPE_HAL, true, D3DFMT_A8, 0, D3DERR_INVALIDCALL},
        {hardware, D3DDEVTYPE_HAL, true, D3DFMT_X8R8G8B8, 1, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        D3DPRESENT_PARAMETERS params = WindowedParams(c.window ? m_Window : nullptr, 64, 48);
        params.BackBufferFormat = c.format;
        params.EnableAutoDepthStencil = c.depth;
        IDirect3DDevice9* device = nullptr;
        EXPECT_EQ(direct3D->CreateDevice(0, c.type, c.window ? m_Window : nullptr, c.flags, &params, &device), c.result)
            << c.flags << " " << c.type;
        EXPECT_EQ(device, nullptr);
    }
    EXPECT_EQ(direct3D->Release(), 0u);
}

TEST_F(Device, ClearFillsTheBackBufferWhichKeepsItAfterPresent)
{
    MakeDevice(64, 48);
    ASSERT_EQ(m_Device->BeginScene(), D3D_OK);
    std::vector<uint8_t> bytes = ClearAndRead(m_Device, 0xFF336699);
    ASSERT_EQ(m_Device->EndScene(), D3D_OK);
    ASSERT_EQ(bytes.size(), 64u * 48u * 4u);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        ASSERT_EQ(bytes[i], 0x99) << i;
        ASSERT_EQ(bytes[i + 1], 0x66) << i;
        ASSERT_EQ(bytes[i + 2], 0x33) << i;
    }
    ASSERT_EQ(m_Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    EXPECT_EQ(ReadRenderTarget(m_Device, backBuffer), bytes) << "the back buffer keeps its content after Present";
    backBuffer->Release();
}

TEST_F(Device, ClearRectanglesAreClippedToTheTarget)
{
    MakeDevice(8, 4);
    ClearAndRead(m_Device, 0xFF000000);
    // Rows count from the top, as in Direct3D.
    const D3DRECT rects[] = {{1, 0, 3, 1}, {6, 2, 20, 10}};
    std::vector<uint8_t> bytes = ClearAndRead(m_Device, 0xFFFFFFFF, 2, rects);
    const char* expected[] = {
        ".##.....",
        "........",
        "......##",
        "......##",
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(bytes[size_t(y * 8 + x) * 4], expected[y][x] == '#' ? 0xFF : 0x00) << x << "," << y;
}

TEST_F(Device, ClearAndReadBackRefuseWrongArguments)
{
    MakeDevice(16, 16);
    D3DRECT rect{0, 0, 4, 4};
    EXPECT_EQ(m_Device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->Clear(0, &rect, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL)
        << "no depth buffer";
    EXPECT_EQ(m_Device->Clear(0, nullptr, 0, 0, 1.0f, 0), D3DERR_INVALIDCALL);

    IDirect3DSurface9* backBuffer = nullptr;
    m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    struct Case
    {
        UINT width;
        UINT height;
        D3DFORMAT format;
    };
    for (const Case& c : {Case{8, 16, D3DFMT_X8R8G8B8}, Case{16, 16, D3DFMT_A8R8G8B8}}) {
        IDirect3DSurface9* memory = nullptr;
        ASSERT_EQ(m_Device->CreateOffscreenPlainSurface(c.width, c.height, c.format, D3DPOOL_SYSTEMMEM, &memory,
                      nullptr),
            D3D_OK);
        EXPECT_EQ(m_Device->GetRenderTargetData(backBuffer, memory), D3DERR_INVALIDCALL) << c.width;
        memory->Release();
    }
    IDirect3DSurface9* memory = nullptr;
    m_Device->CreateOffscreenPlainSurface(16, 16, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &memory, nullptr);
    EXPECT_EQ(m_Device->GetRenderTargetData(memory, backBuffer), D3DERR_INVALIDCALL) << "the wrong way round";
    D3DLOCKED_RECT locked;
    ASSERT_EQ(memory->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(m_Device->GetRenderTargetData(backBuffer, memory), D3DERR_INVALIDCALL) << "locked";
    memory->UnlockRect();
    memory->Release();
    backBuffer->Release();
    EXPECT_EQ(m_Device->CreateOffscreenPlainSurface(16, 16, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &memory, nullptr),
        D3DERR_INVALIDCALL);
}

TEST_F(Device, SceneBracketAndQueries)
{
    MakeDevice(16, 16);
    EXPECT_EQ(m_Device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_Device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->EndScene(), D3D_OK);
    IDirect3DQuery9* query = reinterpret_cast<IDirect3DQuery9*>(uintptr_t(1));
    EXPECT_EQ(m_Device->CreateQuery(D3DQUERYTYPE_RESOURCEMANAGER, &query), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(query, nullptr);
    EXPECT_EQ(m_Device->CreateQuery(D3DQUERYTYPE_RESOURCEMANAGER, nullptr), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_Device->SetDepthStencilSurface(nullptr), D3D_OK);
}

TEST_F(Device, ScriptedCooperativeLevelAnswersLeadToAReset)
{
    MakeDevice(32, 32);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3D_OK);
    ScriptCooperativeLevel({D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET});
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_Device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET) << "still waiting for the reset";

    // A scripted failure leaves the reset due; the next one succeeds.
    ScriptResetResults({D3DERR_DEVICELOST});
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 32, 32);
    EXPECT_EQ(m_Device->Reset(&params), D3DERR_DEVICELOST);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_Device->Reset(&params), D3D_OK);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(Device, ResetWaitsForDefaultPoolTexturesAndBackBufferReferences)
{
    MakeDevice(64, 48);
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target,
                  nullptr),
        D3D_OK);
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 100, 60);
    EXPECT_EQ(m_Device->Reset(&params), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(target->Release(), 0u);

    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(m_Device->Reset(&params), D3DERR_INVALIDCALL) << "a back buffer is held";
    backBuffer->Release();
    IDirect3DSwapChain9* chain = nullptr;
    ASSERT_EQ(m_Device->GetSwapChain(0, &chain), D3D_OK);
    EXPECT_EQ(m_Device->Reset(&params), D3DERR_INVALIDCALL) << "the swap chain is held";
    chain->Release();

    ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3D_OK);
    D3DSURFACE_DESC desc = BackBufferDesc(m_Device);
    EXPECT_EQ(desc.Width, 100u);
    EXPECT_EQ(desc.Height, 60u);
    std::vector<uint8_t> bytes = ClearAndRead(m_Device, 0xFF0000FF);
    ASSERT_EQ(bytes.size(), 100u * 60u * 4u);
    EXPECT_EQ(bytes[bytes.size() - 4], 0xFF);

    // Windowed with no size: the window's client size.
    params = WindowedParams(m_Window);
    ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
    EXPECT_EQ(params.BackBufferWidth, 320u);
    EXPECT_EQ(params.BackBufferHeight, 200u);
}

TEST_F(Device, HeadlessFullscreenResizesTheBackBuffer)
{
    MakeDevice(64, 48);
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 800, 600);
    params.Windowed = 0;
    ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
    D3DSURFACE_DESC desc = BackBufferDesc(m_Device);
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 600u);
    RECT frame{};
    GetWindowRect(m_Window, &frame);
    EXPECT_EQ(frame.right - frame.left, 320) << "headless, the window stays as it is";
    params.BackBufferWidth = 0;
    EXPECT_EQ(m_Device->Reset(&params), D3DERR_INVALIDCALL) << "fullscreen needs a size";
}

TEST_F(Device, CallLogNamesTheCallsInOrder)
{
    MakeDevice(16, 16);
    EnableD3D9CallLog(true);
    m_Device->TestCooperativeLevel();
    m_Device->BeginScene();
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    m_Device->EndScene();
    m_Device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(TakeD3D9CallLog(),
        (std::vector<std::string>{"TestCooperativeLevel", "BeginScene", "Clear", "EndScene", "Present"}));
    EXPECT_TRUE(TakeD3D9CallLog().empty());
    EnableD3D9CallLog(false);
    m_Device->TestCooperativeLevel();
    EXPECT_TRUE(TakeD3D9CallLog().empty());
}

} // namespace
} // namespace Kelvo::D3D9Tests
