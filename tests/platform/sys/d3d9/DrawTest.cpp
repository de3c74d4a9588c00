#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::D3D9Tests {
namespace {

using Draw = D3D9DrawTest;

constexpr D3DCOLOR kBackground = 0xFF202020;

// A checker of two tints in which every texel differs, so that a shift by
// one texel shows.
uint32_t CheckerTexel(UINT x, UINT y)
{
    bool dark = (x + y) % 2 != 0;
    return 0xFF000000u | (dark ? 0x000000u : 0xC0C0C0u) | (x * 0x10u + 0x20u) << 16 | (y * 0x10u + 0x20u);
}

TEST_F(Draw, CheckerTextureMapsTexelForTexelAtIntegerCoordinates)
{
    const DWORD filters[] = {D3DTEXF_POINT, D3DTEXF_LINEAR};
    for (DWORD filter : filters) {
        SCOPED_TRACE(filter);
        MakeDrawDevice(8, 8);
        std::vector<uint32_t> texels;
        for (UINT y = 0; y < 4; ++y)
            for (UINT x = 0; x < 4; ++x)
                texels.push_back(CheckerTexel(x, y));
        IDirect3DTexture9* texture = MakeTexture(m_Device, 4, 4, texels);
        ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
        ASSERT_EQ(m_Device->SetSamplerState(0, D3DSAMP_MINFILTER, filter), D3D_OK);
        ASSERT_EQ(m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter), D3D_OK);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
        // Placed at (2, 3) so that a swap of rows and columns shows too.
        std::vector<TestVertex> quad = Quad(2, 3, 6, 7, 0xFFFFFFFF);
        DrawTriangles(quad);
        EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device),
            [](UINT x, UINT y) {
                bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
                return inside ? CheckerTexel(x - 2, y - 3) : kBackground;
            },
            0, filter == D3DTEXF_POINT ? "checker_point" : "checker_linear", false));
        texture->Release();
        m_Device->EndScene();
        ReleaseAll();
    }
}

} // namespace
} // namespace Kelvo::D3D9Tests
