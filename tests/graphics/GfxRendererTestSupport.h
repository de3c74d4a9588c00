// A headless window for the renderer facade's back ends, a host that hands it
// out, and a check that every facade and device object is gone after a test.
#pragma once

#include "core/engine/interface/IHost.h"
#include "graphics/GfxRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::GfxTests {

class CHeadlessHost : public IHost
{
public:
    HWND GetWindowHandle() override { return m_Window; }
    int GetWidth() override { return 1024; }
    int GetHeight() override { return 768; }

    HWND m_Window = nullptr;
};

class GfxRendererTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A facade made as engine creation makes it; the test fails without one.
    std::shared_ptr<CGfxRenderer> MakeRenderer(std::int32_t kind);
    HWND MakeWindow(int width, int height);
    // Switching to a Direct3D kind fails from now on, leaving no back end.
    std::shared_ptr<CGfxRenderer> MakeRendererWithoutBackEnd();

    CHeadlessHost m_Host;
};

bool IsDirect3D9(const std::shared_ptr<IRenderer>& backEnd);
bool IsNull(const std::shared_ptr<IRenderer>& backEnd);

} // namespace Kelvo::GfxTests
