// Drawing helpers for the Direct3D 9 layer's pixel tests: vertices, buffers,
// textures, pixel-space transforms and read-back images that write
// themselves out when a check fails.
#pragma once

#include "platform/sys/d3d9/Buffers.h"
#include "platform/sys/d3d9/D3D9StateTypes.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/Texture.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo::D3D9Tests {

struct TestVertex
{
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
constexpr DWORD kTestFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Two triangles, clockwise on the screen, covering [x0, x1) x [y0, y1) in
// pixels with texture coordinates 0 to 1.
std::vector<TestVertex> Quad(float x0, float y0, float x1, float y1, D3DCOLOR colour);

IDirect3DVertexBuffer9* MakeVertexBuffer(IDirect3DDevice9* device, const void* vertices, UINT bytes, DWORD fvf);
IDirect3DVertexBuffer9* MakeVertexBuffer(IDirect3DDevice9* device, const std::vector<TestVertex>& vertices);
IDirect3DIndexBuffer9* MakeIndexBuffer(IDirect3DDevice9* device, const std::vector<uint16_t>& indices);
// A MANAGED A8R8G8B8 texture from ARGB pixels, rows top first.
IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT width, UINT height,
    const std::vector<uint32_t>& argb);

// Pixel coordinates (x right, y down, origin at the top-left pixel's centre)
// to clip space for a target of that size.
D3DMATRIX PixelProjection(UINT width, UINT height);
D3DMATRIX Translation(float x, float y);

struct Image
{
    UINT width = 0;
    UINT height = 0;
    std::vector<uint8_t> bgra;
    uint32_t At(UINT x, UINT y) const; // ARGB
};

Image ReadImage(IDirect3DDevice9* device, IDirect3DSurface9* target);
Image ReadBackBufferImage(IDirect3DDevice9* device);

// Every pixel within `tolerance` per channel of what `expected` gives; on a
// mismatch the image is written as a PPM and alpha PGM into the test's
// temporary folder and the answer names the first bad pixel and the files.
::testing::AssertionResult ImageMatches(const Image& image, const std::function<uint32_t(UINT, UINT)>& expected,
    int tolerance, const std::string& name, bool withAlpha = true);

// A device of a small back buffer with lighting off and the pixel
// projection with the half-pixel view offset, ready to draw in a scene.
class D3D9DrawTest : public D3D9Test
{
protected:
    void MakeDrawDevice(UINT width, UINT height);
    // Binds the vertices as stream 0 with kTestFvf and draws triangles.
    void DrawTriangles(const std::vector<TestVertex>& vertices);
    // Renders into a new A8R8G8B8 render-target texture of the back buffer's
    // size from now on (the viewport follows).
    void UseRenderTexture();
    // The current render target, read back.
    Image ReadTarget();
    void TearDown() override;

    IDirect3DTexture9* m_RenderTexture = nullptr;

    UINT m_Width = 0;
    UINT m_Height = 0;
};

} // namespace Kelvo::D3D9Tests
