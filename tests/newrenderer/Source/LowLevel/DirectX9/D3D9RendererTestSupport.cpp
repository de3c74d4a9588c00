#include "tests/newrenderer/Source/LowLevel/DirectX9/D3D9RendererTestSupport.h"

#include "core/base/Log.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"

namespace Kelvo::D3D9RendererTests {

void D3D9RendererTest::SetUp()
{
    SelectWindowBackend(WindowBackend::Headless);
    ResetD3D9Control();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = "D3D9RendererWindow";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    m_Window = MakeWindow(200, 150);
    ASSERT_NE(m_Window, nullptr);
    SetLogSink([this](const std::string& line) { m_Lines.push_back(line); });
}

void D3D9RendererTest::TearDown()
{
    SetLogSink({});
    EXPECT_EQ(cRendererCommon::GetInstance(), nullptr) << "the back end is gone";
    EXPECT_EQ(CountLiveD3D9Objects(), 0);
    ResetD3D9Control();
    SelectWindowBackend(WindowBackend::Headless);
}

HWND D3D9RendererTest::MakeWindow(int width, int height)
{
    return CreateWindowEx(0, "D3D9RendererWindow", "Game", WS_CAPTION, 10, 10, width, height, nullptr, nullptr,
        nullptr, nullptr);
}

std::shared_ptr<cD3D9RenderWindow> D3D9RendererTest::MakeSecondWindow(IRenderer& renderer, HWND* handle)
{
    OsWinData second;
    second.window = MakeWindow(120, 90);
    if (handle)
        *handle = static_cast<HWND>(second.window);
    return std::dynamic_pointer_cast<cD3D9RenderWindow>(renderer.CreateRenderWindow(second));
}

std::shared_ptr<cD3D9Renderer> D3D9RendererTest::Make()
{
    return std::dynamic_pointer_cast<cD3D9Renderer>(CreateD3D9Renderer());
}

std::shared_ptr<cD3D9Renderer> D3D9RendererTest::MakeReady(std::uint32_t width, std::uint32_t height)
{
    auto renderer = Make();
    EXPECT_TRUE(renderer);
    if (!renderer)
        return {};
    OsWinData window;
    window.window = m_Window;
    EXPECT_TRUE(renderer->Init(window, width, height));
    return renderer;
}

bool D3D9RendererTest::Logged(const std::string& line) const
{
    for (const std::string& entry : m_Lines)
        if (entry == line)
            return true;
    return false;
}

int D3D9RendererTest::FindLine(const std::string& text) const
{
    for (std::size_t i = 0; i < m_Lines.size(); ++i)
        if (m_Lines[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

int D3D9RendererTest::CountCalls(const std::vector<std::string>& calls, const std::string& name)
{
    int count = 0;
    for (const std::string& call : calls)
        count += call == name;
    return count;
}

std::shared_ptr<IVertexBuffer> MakeColoredBuffer(IRenderer& renderer, std::uint32_t count, std::uint32_t fill)
{
    auto buffer = renderer.CreateVertexBuffer(renderer.CreateVertexDef(VF_POSITION | VF_DIFFUSE), count);
    if (!buffer)
        return {};
    std::vector<ColoredVertex> vertices(count, ColoredVertex{0, 0, 0, fill});
    buffer->Write(0, count, vertices.data());
    return buffer;
}

} // namespace Kelvo::D3D9RendererTests
