// Viewports, render windows and render textures.
#include "graphics/GfxRenderTexture.h"
#include "graphics/GfxRenderWindow.h"
#include "graphics/GfxViewport.h"

#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::GfxTests {
namespace {

TEST(GfxViewport, AFreshViewportCoversTheTargetAndClearsToOpaqueBlack)
{
    CGfxViewport viewport;
    EXPECT_EQ(viewport.GetX(), 0.0f);
    EXPECT_EQ(viewport.GetY(), 0.0f);
    EXPECT_EQ(viewport.GetWidth(), 1.0f);
    EXPECT_EQ(viewport.GetHeight(), 1.0f);
    EXPECT_TRUE(viewport.IsClearEnabled());
    EXPECT_EQ(viewport.GetClearColor(), color(0.0f, 0.0f, 0.0f, 1.0f));

    EXPECT_TRUE(viewport.SetRect(0.5f, 0.25f, 0.5f, 0.75f));
    EXPECT_TRUE(viewport.SetClearEnabled(false));
    EXPECT_TRUE(viewport.SetClearColor(color(1.0f, 0.5f, 0.25f, 0.0f)));
    EXPECT_EQ(viewport.GetX(), 0.5f);
    EXPECT_EQ(viewport.GetY(), 0.25f);
    EXPECT_EQ(viewport.GetWidth(), 0.5f);
    EXPECT_EQ(viewport.GetHeight(), 0.75f);
    EXPECT_FALSE(viewport.IsClearEnabled());
    EXPECT_EQ(viewport.GetClearColor(), color(1.0f, 0.5f, 0.25f, 0.0f));
}

bool IsLive(const CGfxRenderTarget* target)
{
    const std::vector<CGfxRenderTarget*> live = CGfxRenderTarget::LiveTargets();
    return std::find(live.begin(), live.end(), target) != live.end();
}

TEST(GfxRenderTargets, WithoutARendererTargetsAreInertButLive)
{
    ASSERT_FALSE(CGfxRenderer::GetInstance());
    auto window = std::make_shared<CGfxRenderWindow>();
    auto texture = std::make_shared<CGfxRenderTexture>("canvas", 64, 32, true);
    window->SetSelf(window);
    texture->SetSelf(texture);
    EXPECT_TRUE(IsLive(window.get()));
    EXPECT_TRUE(IsLive(texture.get()));

    EXPECT_FALSE(window->RequestRender());
    EXPECT_FALSE(texture->RequestRender());
    EXPECT_EQ(window->GetWidth(), 0u);
    EXPECT_EQ(window->GetHeight(), 0u);
    EXPECT_FALSE(window->Resize(10, 10));
    EXPECT_FALSE(window->GetTarget());
    // The handle is kept for when a back end comes.
    HWND other = reinterpret_cast<HWND>(std::uintptr_t{0x40});
    EXPECT_FALSE(window->SetWindow(other));
    EXPECT_EQ(window->GetWindowHandle(), other);
    EXPECT_TRUE(window->SetWindow(other));

    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(texture->GetHeight(), 32u);
    EXPECT_EQ(texture->GetName(), "canvas");
    EXPECT_FALSE(texture->Create());
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(texture->GetViewMatrix(), matrix4::Identity());
    matrix4 view;
    view.m[3][0] = 5.0f;
    EXPECT_TRUE(texture->SetViewMatrix(view));
    EXPECT_EQ(texture->GetViewMatrix(), view);
    EXPECT_EQ(window->GetViewMatrix(), matrix4::Identity());

    for (CGfxRenderTarget* target : {static_cast<CGfxRenderTarget*>(window.get()),
                                     static_cast<CGfxRenderTarget*>(texture.get())}) {
        EXPECT_FALSE(target->ReservedA(nullptr));
        EXPECT_FALSE(target->ReservedB(nullptr));
        EXPECT_FALSE(target->ReservedC());
        EXPECT_FALSE(target->IsOverlayTarget());
        EXPECT_TRUE(target->SetOverlayTarget(true));
        EXPECT_TRUE(target->IsOverlayTarget());
    }

    const CGfxRenderTarget* gone = window.get();
    window.reset();
    EXPECT_FALSE(IsLive(gone));
}

TEST_F(GfxRendererTest, WindowsBindTheBackEndsWindowForTheirHandle)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    auto window = std::dynamic_pointer_cast<CGfxRenderWindow>(renderer->CreateRenderWindow());
    ASSERT_TRUE(window);
    const std::shared_ptr<IRenderTarget> main = renderer->GetLowLevelRenderer()->GetMainRenderWindow();
    EXPECT_EQ(window->GetTarget(), main);
    EXPECT_EQ(window->GetWindowHandle(), nullptr);
    EXPECT_EQ(window->GetWidth(), main->GetWidth());

    // The stored handle changes nothing.
    EXPECT_TRUE(window->SetWindow(nullptr));
    EXPECT_EQ(window->GetTarget(), main);

    HWND second = MakeWindow(120, 90);
    ASSERT_TRUE(window->SetWindow(second));
    const std::shared_ptr<IRenderTarget> bound = window->GetTarget();
    ASSERT_TRUE(bound);
    EXPECT_NE(bound, main);
    EXPECT_TRUE(window->SetWindow(second));
    EXPECT_EQ(window->GetTarget(), bound);
    EXPECT_TRUE(window->Resize(100, 80));
    EXPECT_EQ(window->GetWidth(), 100u);
    EXPECT_EQ(window->GetHeight(), 80u);

    // Handle 0 binds the main render window again.
    EXPECT_TRUE(window->SetWindow(nullptr));
    EXPECT_EQ(window->GetTarget(), main);

    window->ReleaseDeviceTarget();
    EXPECT_FALSE(window->GetTarget());
    window->RestoreDeviceTarget();
    EXPECT_EQ(window->GetTarget(), main);
    window.reset();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ARenderTextureIsCreatedOnce)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    auto texture = std::dynamic_pointer_cast<CGfxRenderTexture>(renderer->CreateRenderTexture("canvas", 64, 32, true));
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->GetTarget());
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(texture->IsCreated());
    std::shared_ptr<IRenderTarget> target = texture->GetTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetWidth(), 64);
    EXPECT_EQ(target->GetHeight(), 32);
    EXPECT_TRUE(target->GetTexture());

    EXPECT_TRUE(texture->Create());
    EXPECT_EQ(texture->GetTarget(), target);

    // Release and create again makes a new one.
    std::weak_ptr<IRenderTarget> released = target;
    target.reset();
    EXPECT_TRUE(texture->Release());
    EXPECT_TRUE(released.expired());
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->GetTarget());
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(texture->GetTarget());
    texture.reset();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, RenderRequestsAreKeptInOrderAndTwiceWhenAskedTwice)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    std::shared_ptr<IGfxRenderTarget> window = renderer->CreateRenderWindow();
    std::shared_ptr<IGfxRenderTexture> texture = renderer->CreateRenderTexture("canvas", 8, 8, false);
    EXPECT_TRUE(texture->RequestRender());
    EXPECT_TRUE(window->RequestRender());
    EXPECT_TRUE(texture->RequestRender());
    const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests = renderer->GetRenderRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<IGfxRenderTexture>(requests[0].lock()), texture);
    EXPECT_EQ(std::dynamic_pointer_cast<IGfxRenderTarget>(requests[1].lock()), window);
    EXPECT_EQ(std::dynamic_pointer_cast<IGfxRenderTexture>(requests[2].lock()), texture);
    // Held weakly.
    window.reset();
    EXPECT_TRUE(requests[1].expired());
    // A frame empties the list, also when it draws nothing.
    renderer->Render();
    EXPECT_TRUE(renderer->GetRenderRequests().empty());
    texture.reset();
    renderer->Shutdown();
}

} // namespace
} // namespace Kelvo::GfxTests
