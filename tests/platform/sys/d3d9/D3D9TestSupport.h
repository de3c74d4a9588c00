// A headless machine, a window and a device for the Direct3D 9 layer's tests.
#pragma once

#include "platform/sys/d3d9/D3D9Control.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/Direct3D9.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Kelvo::D3D9Tests {

// Windowed parameters with the window's client size (0 x 0) or a given one.
D3DPRESENT_PARAMETERS WindowedParams(HWND window, UINT width = 0, UINT height = 0);

// Each test starts on a fresh headless window layer and test control, with a
// 320 x 200 window; it ends with no object of the layer alive.
class D3D9Test : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HWND MakeWindow(const RECT& frame);
    // A Direct3D object and a device on `window` (the test's window when null).
    void MakeDevice(UINT width, UINT height, HWND window = nullptr);
    void ReleaseAll();

    HWND m_Window = nullptr;
    IDirect3D9* m_Direct3D = nullptr;
    IDirect3DDevice9* m_Device = nullptr;
};

// The bytes of a surface's rows, read through a lock.
std::vector<uint8_t> ReadSurface(IDirect3DSurface9* surface);
// The pixels of a render target, through a system-memory surface.
std::vector<uint8_t> ReadRenderTarget(IDirect3DDevice9* device, IDirect3DSurface9* target);
// The description of the device's back buffer 0.
D3DSURFACE_DESC BackBufferDesc(IDirect3DDevice9* device);

} // namespace Kelvo::D3D9Tests
