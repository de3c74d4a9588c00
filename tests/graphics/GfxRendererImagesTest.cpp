// The facade's image operations go through its image manager: lookups,
// handles, images made in memory, render textures shown through images of
// their name, and the images' textures across back-end switches.
#include "graphics/GfxImage.h"
#include "graphics/GfxImageManager.h"
#include "graphics/GfxRenderTexture.h"
#include "graphics/GfxResource.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "tests/graphics/GfxImage2DTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

TEST_F(GfxImage2DTest, FacadeLooksImagesUpWithAndWithoutHandles)
{
    m_Files.Put("pics/a.png", Kelvo::Test::MakePng(20, 10));
    StartRenderer(-1);
    const std::shared_ptr<CGfxImageManager> images = m_Renderer->GetImageManager();
    ASSERT_TRUE(images);

    EXPECT_FALSE(m_Renderer->GetImage("")) << "an empty name gives empty";
    const std::shared_ptr<IGfxImage> looked = m_Renderer->GetImage("pics/a.png");
    ASSERT_TRUE(looked);
    EXPECT_EQ(looked->GetWidth(), 20u);
    EXPECT_EQ(looked, m_Renderer->GetImage("pics/a.png")) << "one resource per name";
    const std::shared_ptr<CGfxImage> resource = images->Find("pics/a.png");
    EXPECT_FALSE(resource->IsInUse()) << "a lookup takes no handle";
    EXPECT_FALSE(resource->IsReady());

    EXPECT_TRUE(m_Renderer->IsImageReady("pics/a.png"));
    EXPECT_FALSE(resource->IsInUse()) << "the readiness check lets its handle go";
    EXPECT_FALSE(resource->IsReady());
    EXPECT_FALSE(m_Renderer->IsImageReady(""));

    {
        const std::shared_ptr<CGfxImage> handle = m_Renderer->FindImage("pics/a.png");
        ASSERT_TRUE(handle);
        EXPECT_TRUE(resource->IsInUse());
        EXPECT_TRUE(resource->IsReady());
        EXPECT_TRUE(m_Renderer->PurgeUnusedImages());
        EXPECT_EQ(images->Find("pics/a.png"), resource) << "kept while in use";
    }
    EXPECT_FALSE(resource->IsReady());
    EXPECT_TRUE(m_Renderer->PurgeUnusedImages());
    EXPECT_FALSE(images->Find("pics/a.png"));
}

TEST_F(GfxImage2DTest, FacadeRegistersTheFallbackAndImagesMadeInMemory)
{
    StartRenderer(-1);
    const std::shared_ptr<CGfxImageManager> images = m_Renderer->GetImageManager();
    const std::shared_ptr<CGfxImage> fallback = images->Find("__no_tex__");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->GetTexture(), m_Renderer->GetNoTexture());
    EXPECT_EQ(fallback->GetWidth(), 32u);

    const std::uint32_t pixels[6] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0x80808080};
    EXPECT_TRUE(m_Renderer->CreateImage("Made/Picture", pixels, 3, 2));
    const std::shared_ptr<CGfxImage> made = images->Find("made/picture");
    ASSERT_TRUE(made) << "registered lower-cased";
    EXPECT_TRUE(made->IsReady());
    EXPECT_EQ(made->GetWidth(), 3u);
    EXPECT_EQ(made->GetHeight(), 2u);
    EXPECT_FALSE(m_Renderer->CreateImage("made/picture", pixels, 3, 2)) << "the image has content";

    EXPECT_TRUE(m_Renderer->ClearImage("MADE/PICTURE"));
    EXPECT_FALSE(made->IsReady());
    EXPECT_FALSE(m_Renderer->ClearImage("made/picture")) << "nothing left to clear";
    EXPECT_TRUE(m_Renderer->CreateImage("made/picture", pixels, 3, 2)) << "a cleared placeholder takes a new one";
}

TEST_F(GfxImage2DTest, RenderTexturesShowThroughTheImageOfTheirName)
{
    StartRenderer(-1);
    const std::shared_ptr<CGfxImageManager> images = m_Renderer->GetImageManager();
    std::shared_ptr<CGfxRenderTexture> target =
        std::dynamic_pointer_cast<CGfxRenderTexture>(m_Renderer->CreateRenderTexture("Mirror", 16, 8, false));
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->Create());
    const std::shared_ptr<CGfxImage> shown = images->Find("mirror");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsReady());
    EXPECT_EQ(shown->GetTexture(), target->GetTarget()->GetTexture());
    EXPECT_EQ(shown->GetWidth(), 16u);

    auto image = MakeImage("mirror");
    EXPECT_EQ(image->GetImage(), shown);
    EXPECT_EQ(image->GetSourceWidth(), 16.0f);

    EXPECT_TRUE(target->Release());
    EXPECT_FALSE(shown->IsReady()) << "released with the texture";
    EXPECT_TRUE(target->Create());
    EXPECT_TRUE(shown->IsReady());
    target.reset();
    EXPECT_FALSE(shown->IsReady()) << "a created texture clears its image when it goes";
}

TEST_F(GfxImage2DTest, ImagesInUseReloadOnTheNewBackEnd)
{
    m_Files.Put("pics/a.png", Kelvo::Test::MakePng(20, 10));
    StartRenderer(-1);
    const std::shared_ptr<CGfxImage> handle = m_Renderer->FindImage("pics/a.png");
    ASSERT_TRUE(handle && handle->IsReady());
    const std::shared_ptr<ITexture> before = handle->GetTexture();
    const std::shared_ptr<CGfxImage> unused = m_Renderer->GetImageManager()->Get("pics/a.png");

    ASSERT_TRUE(m_Renderer->SetRendererType(1));
    EXPECT_TRUE(handle->IsReady());
    EXPECT_NE(handle->GetTexture(), before) << "a texture of the new back end";
    EXPECT_EQ(m_Renderer->GetImageManager()->Find("__no_tex__")->GetTexture(), m_Renderer->GetNoTexture());
}

TEST_F(GfxImage2DTest, ShutdownLeavesHandlesHarmless)
{
    m_Files.Put("pics/a.png", Kelvo::Test::MakePng(20, 10));
    StartRenderer(-1);
    std::shared_ptr<CGfxImage> handle = m_Renderer->FindImage("pics/a.png");
    auto image = MakeImage("pics/a.png");
    m_Renderer->Shutdown();
    EXPECT_FALSE(m_Renderer->GetImageManager());
    EXPECT_FALSE(m_Renderer->GetImage("pics/a.png"));
    EXPECT_FALSE(m_Renderer->IsImageReady("pics/a.png"));
    EXPECT_FALSE(m_Renderer->CreateImage("x", nullptr, 1, 1));
    handle.reset();
    image.reset();
    m_Renderer.reset();
}

} // namespace
} // namespace Kelvo::GfxTests
