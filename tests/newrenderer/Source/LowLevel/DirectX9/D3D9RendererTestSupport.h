// A headless window, the Direct3D 9 layer's test control and a captured
// engine log for driving the Direct3D 9 back end.
#pragma once

#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Renderer.h"
#include "platform/sys/d3d9/D3D9Control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::D3D9RendererTests {

class D3D9RendererTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A back end made through the factory branch, or null.
    std::shared_ptr<cD3D9Renderer> Make();
    // Made and initialised on the test's window; the test fails otherwise.
    std::shared_ptr<cD3D9Renderer> MakeReady(std::uint32_t width = 64, std::uint32_t height = 48);
    HWND MakeWindow(int width, int height);
    // A render window for a new 120 x 90 window; `handle` receives the window.
    std::shared_ptr<cD3D9RenderWindow> MakeSecondWindow(IRenderer& renderer, HWND* handle = nullptr);

    bool Logged(const std::string& line) const;
    // The index of the first captured line containing `text`, or -1.
    int FindLine(const std::string& text) const;
    static int CountCalls(const std::vector<std::string>& calls, const std::string& name);

    HWND m_Window = nullptr;
    std::vector<std::string> m_Lines;
};

// A vertex of position and diffuse colour.
struct ColoredVertex
{
    float x, y, z;
    std::uint32_t diffuse;
};

// A buffer of `count` vertices of position and colour, filled with `fill`.
std::shared_ptr<IVertexBuffer> MakeColoredBuffer(IRenderer& renderer, std::uint32_t count,
                                                 std::uint32_t fill = 0xFFFFFFFF);

} // namespace Kelvo::D3D9RendererTests
