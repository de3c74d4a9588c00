#include "tests/graphics/GfxRendererTestSupport.h"

#include "newrenderer/Source/LowLevel/RendererCommon.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"

namespace Kelvo::GfxTests {

void GfxRendererTest::SetUp()
{
    SelectWindowBackend(WindowBackend::Headless);
    ResetD3D9Control();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = "GfxRendererWindow";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    m_Host.m_Window = MakeWindow(1024, 768);
    ASSERT_NE(m_Host.m_Window, nullptr);
}

void GfxRendererTest::TearDown()
{
    EXPECT_EQ(CGfxRenderer::GetInstance(), nullptr) << "the facade is gone";
    EXPECT_EQ(cRendererCommon::GetInstance(), nullptr) << "the back end is gone";
    EXPECT_EQ(CountLiveD3D9Objects(), 0);
    ResetD3D9Control();
    SelectWindowBackend(WindowBackend::Headless);
}

HWND GfxRendererTest::MakeWindow(int width, int height)
{
    return CreateWindowEx(0, "GfxRendererWindow", "Game", WS_CAPTION, 10, 10, width, height, nullptr, nullptr, nullptr,
                          nullptr);
}

std::shared_ptr<CGfxRenderer> GfxRendererTest::MakeRenderer(std::int32_t kind)
{
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::Create(&m_Host, nullptr, kind);
    EXPECT_TRUE(renderer) << kind;
    return renderer;
}

std::shared_ptr<CGfxRenderer> GfxRendererTest::MakeRendererWithoutBackEnd()
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    if (!renderer)
        return {};
    SetD3D9ModuleFailures(true, false, false);
    EXPECT_FALSE(renderer->SetRendererType(0));
    EXPECT_FALSE(renderer->GetLowLevelRenderer());
    return renderer;
}

bool IsDirect3D9(const std::shared_ptr<IRenderer>& backEnd)
{
    return backEnd && backEnd->GetRendererType() == RendererType::DirectX9;
}

bool IsNull(const std::shared_ptr<IRenderer>& backEnd)
{
    return backEnd && backEnd->GetRendererType() == RendererType::Null;
}

} // namespace Kelvo::GfxTests
