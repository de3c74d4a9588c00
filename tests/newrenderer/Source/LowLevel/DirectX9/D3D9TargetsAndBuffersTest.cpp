// Managed buffers, render windows and reading the main window back.
#include "tests/newrenderer/Source/LowLevel/DirectX9/D3D9RendererTestSupport.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Buffers.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/window/Window.h"

namespace Kelvo::D3D9RendererTests {
namespace {

struct IndexRange
{
    bool indices32;
    bool lock32;
    std::uint32_t first;
    std::uint32_t count;
    bool answers;
};

TEST_F(D3D9RendererTest, IndexLocksNeedTheirSizeAndARangeInside)
{
    const IndexRange cases[] = {
        {false, true, 0, 1, false},
        {true, false, 0, 1, false},
        {false, false, 8, 4, false},
        {false, false, 8, 2, true},
        {false, false, 0, 10, true},
        {true, true, 6, 4, true},
        {true, true, 7, 4, false},
    };
    auto renderer = MakeReady();
    for (const IndexRange& range : cases) {
        auto buffer = renderer->CreateIndexBuffer(10, range.indices32);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->GetIndexSize(), range.indices32 ? 4 : 2);
        const bool locked = range.lock32 ? buffer->Lock32(range.first, range.count) != nullptr
                                         : buffer->Lock16(range.first, range.count) != nullptr;
        EXPECT_EQ(locked, range.answers) << range.first << "+" << range.count;
        if (locked)
            buffer->Unlock();
        const std::uint32_t source[10] = {};
        const bool written = range.lock32
            ? buffer->Write32(range.first, range.count, source)
            : buffer->Write16(range.first, range.count, reinterpret_cast<const std::uint16_t*>(source));
        EXPECT_EQ(written, range.answers) << range.first << "+" << range.count;
    }
}

TEST_F(D3D9RendererTest, VertexBuffersKeepWhatIsWritten)
{
    auto renderer = MakeReady();
    auto buffer = MakeColoredBuffer(*renderer, 4, 0xFF102030);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->GetStride(), 16u);
    EXPECT_EQ(buffer->GetCount(), 4u);
    EXPECT_EQ(buffer->GetElementOffset(VF_DIFFUSE), 12u);
    EXPECT_EQ(buffer->Lock(3, 2), nullptr) << "past the end";
    EXPECT_FALSE(buffer->Write(4, 1, "x"));
    auto* vertices = static_cast<ColoredVertex*>(buffer->Lock(1, 3));
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices[2].diffuse, 0xFF102030u);
    buffer->Unlock();
    EXPECT_EQ(renderer->GetFrameStats().vertexBuffersAlive.count, 1u);
    buffer->Release();
    EXPECT_EQ(buffer->GetCount(), 0u);
    EXPECT_EQ(renderer->GetFrameStats().vertexBuffersAlive.count, 0u);
}

TEST_F(D3D9RendererTest, BuffersNeedTheBackEndAndADefinition)
{
    cD3D9VertexBuffer loose;
    cD3D9IndexBuffer looseIndices;
    EXPECT_FALSE(looseIndices.Create(4, false)) << "no Direct3D 9 instance";
    auto renderer = MakeReady();
    EXPECT_FALSE(loose.Create(nullptr, 4));
    EXPECT_FALSE(renderer->CreateVertexBuffer(nullptr, 4));
    EXPECT_EQ(renderer->CreateVertexDef(VF_POSITION | VF_DIFFUSE), renderer->CreateVertexDef(VF_POSITION | VF_DIFFUSE))
        << "definitions are cached";
}

TEST_F(D3D9RendererTest, VertexDefinitionsCarryTheirFlexibleFormat)
{
    struct Format
    {
        std::uint32_t format;
        DWORD fvf;
    };
    const Format cases[] = {
        {VF_POSITION, D3DFVF_XYZ},
        {VF_POSITION | VF_DIFFUSE | VF_TEXCOORD1, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1},
        {VF_POSITION | VF_NORMAL | VF_SPECULAR | VF_TEXCOORD2,
            D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_SPECULAR | D3DFVF_TEX2},
    };
    auto renderer = MakeReady();
    for (const Format& entry : cases) {
        auto def = std::dynamic_pointer_cast<cD3D9VertexDef>(renderer->CreateVertexDef(entry.format));
        ASSERT_TRUE(def);
        EXPECT_EQ(def->m_Fvf, entry.fvf) << entry.format;
        EXPECT_TRUE(def->Apply(0));
        DWORD fvf = 0;
        renderer->GetDevice()->GetFVF(&fvf);
        EXPECT_EQ(fvf, entry.fvf);
    }
}

TEST_F(D3D9RendererTest, ASecondWindowGetsItsOwnSwapChain)
{
    auto renderer = MakeReady();
    HWND handle = nullptr;
    auto window = MakeSecondWindow(*renderer, &handle);
    RECT client{};
    GetClientRect(handle, &client);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->IsDefaultWindow());
    EXPECT_EQ(window->GetWidth(), client.right);
    EXPECT_EQ(window->GetHeight(), client.bottom);
    EXPECT_EQ(window->GetResourceType(), ResourceKind::RenderWindow);
    EXPECT_FALSE(window->Create(10, 10)) << "still holds its swap chain";
    EnableD3D9CallLog(true);
    EXPECT_TRUE(window->FlipBuffer());
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Present"), 1);
    EXPECT_FALSE(renderer->CreateRenderWindow(OsWinData{}));
}

TEST_F(D3D9RendererTest, ResizingAWindowMakesItAgainAtTheNewSize)
{
    auto renderer = MakeReady();
    HWND handle = nullptr;
    auto window = MakeSecondWindow(*renderer, &handle);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->Resize(0, 10));
    EXPECT_TRUE(window->Resize(50, 40));
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 50);
    EXPECT_EQ(client.bottom, 40);
    EXPECT_EQ(window->GetWidth(), 50);
    EXPECT_TRUE(window->GetSwapChain());
}

TEST_F(D3D9RendererTest, AWindowMadeWhileFullscreenHasNoSwapChain)
{
    auto renderer = MakeReady();
    renderer->SetFullscreen(true);
    ASSERT_TRUE(renderer->IsFullscreen());
    auto window = MakeSecondWindow(*renderer);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->GetSwapChain());
    EXPECT_FALSE(window->FlipBuffer());
}

class D3D9ReadBackTest : public D3D9RendererTest
{
protected:
    static constexpr std::uint32_t kWidth = 32;
    static constexpr std::uint32_t kHeight = 24;

    // A black frame with a red quad over the middle half, drawn with
    // untransformed clip-space positions.
    void DrawQuad(cD3D9Renderer& renderer)
    {
        renderer.SetProjTransform(matrix4());
        renderer.SetViewTransform(matrix4());
        renderer.SetWorldTransform(matrix4());
        renderer.SetColorArg(0, 0, StageArg::Diffuse);
        renderer.SetColorOp(0, StageOp::SelectArg1);
        renderer.SetAlphaArg(0, 0, StageArg::Diffuse);
        renderer.SetAlphaOp(0, StageOp::SelectArg1);
        renderer.SetClearColor(color(0, 0, 1, 1));
        auto buffer = MakeColoredBuffer(renderer, 6, 0xFFFF0000);
        const ColoredVertex quad[6] = {{-0.5f, -0.5f, 0.5f, 0xFFFF0000}, {-0.5f, 0.5f, 0.5f, 0xFFFF0000},
            {0.5f, 0.5f, 0.5f, 0xFFFF0000}, {-0.5f, -0.5f, 0.5f, 0xFFFF0000}, {0.5f, 0.5f, 0.5f, 0xFFFF0000},
            {0.5f, -0.5f, 0.5f, 0xFFFF0000}};
        ASSERT_TRUE(buffer->Write(0, 6, quad));
        renderer.SetVertexBuffer(buffer);
        ASSERT_TRUE(renderer.BeginScene());
        renderer.Clear(true, true);
        renderer.Render(PrimitiveType::TriangleList);
        ASSERT_TRUE(renderer.EndScene());
    }

    static std::uint32_t Pixel(const std::vector<std::uint8_t>& pixels, std::uint32_t x, std::uint32_t y)
    {
        const std::uint8_t* p = &pixels[(y * kWidth + x) * 4];
        return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    }
};

TEST_F(D3D9ReadBackTest, TheMainWindowReadsBackTheFrame)
{
    auto renderer = MakeReady(kWidth, kHeight);
    DrawQuad(*renderer);
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4);
    auto main = renderer->GetMainRenderWindow();
    ASSERT_TRUE(main->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
    EXPECT_EQ(Pixel(pixels, kWidth / 2, kHeight / 2), 0xFF0000u) << "inside the quad";
    EXPECT_EQ(Pixel(pixels, 1, 1), 0x0000FFu) << "the clear colour";
    EXPECT_EQ(Pixel(pixels, kWidth - 2, kHeight - 2), 0x0000FFu);
    EXPECT_FALSE(main->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size()) - 1));
}

TEST_F(D3D9ReadBackTest, PaddedRowsAreReadPacked)
{
    SetD3D9PitchPadding(12);
    auto renderer = MakeReady(kWidth, kHeight);
    DrawQuad(*renderer);
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4);
    ASSERT_TRUE(renderer->GetMainRenderWindow()->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
    EXPECT_EQ(Pixel(pixels, kWidth / 2, kHeight / 2), 0xFF0000u);
    EXPECT_EQ(Pixel(pixels, kWidth / 2, 1), 0x0000FFu);
}

} // namespace
} // namespace Kelvo::D3D9RendererTests
