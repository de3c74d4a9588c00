// Drawing sends OpenGL only the state that changed since the previous draw:
// a draw must give the same pixels whatever the layer did before it.
#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kelvo::D3D9Tests {
namespace {

constexpr D3DCOLOR kStateBackground = 0xFF203040;

class DrawState : public D3D9DrawTest
{
protected:
    void TearDown() override
    {
        ReleaseKept();
        D3D9DrawTest::TearDown();
    }

    void ReleaseKept()
    {
        for (IDirect3DVertexBuffer9* buffer : m_Buffers)
            buffer->Release();
        m_Buffers.clear();
        for (IDirect3DTexture9* texture : m_Textures)
            texture->Release();
        m_Textures.clear();
    }

    // A texture that stays alive until the case ends, like the buffers: a
    // deleted OpenGL name makes the layer send every state again, which
    // would hide a state it failed to send.
    IDirect3DTexture9* KeptTexture(const std::vector<uint32_t>& argb)
    {
        m_Textures.push_back(MakeTexture(m_Device, 2, 2, argb));
        return m_Textures.back();
    }

    // Draws from a buffer that stays alive.
    void DrawKept(const std::vector<TestVertex>& vertices)
    {
        m_Buffers.push_back(MakeVertexBuffer(m_Device, vertices));
        ASSERT_EQ(m_Device->SetStreamSource(0, m_Buffers.back(), 0, sizeof(TestVertex)), D3D_OK);
        ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, UINT(vertices.size() / 3)), D3D_OK);
    }

    // A draw that changes much of the state: other blending, an alpha test,
    // a colour mask, culling, a stage op, a texture and a world transform.
    void OtherDraw()
    {
        m_Device->SetTexture(0, KeptTexture({0x80FF0000, 0x40FF00FF, 0xC000FF00, 0xFF0000FF}));
        m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        m_Device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        m_Device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        m_Device->SetRenderState(D3DRS_ALPHAREF, 0x50);
        m_Device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED);
        m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
        m_Device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
        m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        D3DMATRIX world = Translation(1.0f, 2.0f);
        m_Device->SetTransform(D3DTS_WORLD, &world);
        DrawKept(Quad(0, 0, 8, 8, 0xFF808080));
    }

    // The draw under test, with every state the other draw touched set back
    // as a new device has it: a translucent textured quad over part of the
    // target, blended over the background.
    void Probe()
    {
        m_Device->SetTexture(0, KeptTexture({0xFFFF8000, 0xFF00FF80, 0xFF8000FF, 0xFFFFFFFF}));
        m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_Device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        m_Device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
        m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_Device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        D3DMATRIX world = Translation(2.0f, 2.0f);
        m_Device->SetTransform(D3DTS_WORLD, &world);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kStateBackground, 1.0f, 0), D3D_OK);
        DrawKept(Quad(0, 0, 4, 4, 0x80FFFFFF));
    }

    std::vector<IDirect3DVertexBuffer9*> m_Buffers;
    std::vector<IDirect3DTexture9*> m_Textures;
};

TEST_F(DrawState, ADrawGivesTheSamePixelsWhateverCameBeforeIt)
{
    MakeDrawDevice(8, 8);
    Probe();
    const Image fresh = ReadTarget();
    ASSERT_EQ(fresh.width, 8u);
    m_Device->EndScene();
    ReleaseKept();
    ReleaseAll();

    struct Case
    {
        const char* what;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"another draw", [this] { OtherDraw(); }},
        {"another draw and a present",
            [this] {
                OtherDraw();
                m_Device->EndScene();
                m_Device->Present(nullptr, nullptr, nullptr, nullptr);
                m_Device->BeginScene();
            }},
        {"another draw into a render texture",
            [this] {
                IDirect3DSurface9* backBuffer = nullptr;
                m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
                UseRenderTexture();
                OtherDraw();
                ReadTarget();
                m_Device->SetRenderTarget(0, backBuffer);
                backBuffer->Release();
            }},
        {"another draw whose texture and buffer are then released",
            [this] {
                OtherDraw();
                ReleaseKept();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeDrawDevice(8, 8);
        c.before();
        Probe();
        const Image after = ReadTarget();
        EXPECT_TRUE(ImageMatches(after, [&fresh](UINT x, UINT y) { return fresh.At(x, y); }, 0, "draw_state"));
        m_Device->EndScene();
        ReleaseKept();
        if (m_RenderTexture) {
            m_RenderTexture->Release();
            m_RenderTexture = nullptr;
        }
        ReleaseAll();
    }
}

} // namespace
} // namespace Kelvo::D3D9Tests
