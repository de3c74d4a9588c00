// The facade hands image resources its back end, its fallback texture and the
// engine core's atlas manager, and raises the shutdown flag when it goes.
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "graphics/GfxImageManager.h"
#include "graphics/GfxImageServices.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxResource.h"
#include "tests/graphics/GfxImageTestSupport.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

TEST_F(GfxRendererTest, ImagesReachTheFacadesBackEndFallbackAndAtlas)
{
    Kelvo::Test::GfxFilesCore files;
    files.Put("atlas/page.png", Kelvo::Test::MakePng(64, 64));
    auto atlas = std::make_shared<Kelvo::Test::StandInAtlas>();
    atlas->Add("ui/icon.png", {"atlas/page.png", {0.0f, 0.0f, 0.5f, 0.5f}, false, 32, 32, 32, 32});
    MeskServices().m_AtlasManager = atlas;
    CMesk core;

    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::Create(&m_Host, &core, -1);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(IsGraphicsShutdown());
    EXPECT_EQ(GetImageAtlasManager(), atlas);
    EXPECT_EQ(GetImagePlaceholderTexture(), renderer->GetNoTexture());
    {
        CGfxImageManager images;
        std::shared_ptr<CGfxImage> icon = images.AcquireHandle("ui/icon.png");
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->IsInAtlas());
        EXPECT_EQ(icon->GetName(), "atlas/page.png");
        EXPECT_TRUE(icon->IsReady()) << "loaded through the facade's back end";
        EXPECT_EQ(icon->GetTexture()->GetWidth(), 64);

        const auto missing = images.Get("ui/missing.png");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->GetTexture(), renderer->GetNoTexture());
    }

    renderer->Shutdown();
    renderer.reset();
    EXPECT_TRUE(IsGraphicsShutdown());
    EXPECT_FALSE(GetImagePlaceholderTexture());
    EXPECT_FALSE(GetImageAtlasManager());
    EXPECT_FALSE(GetGfxLowLevelRenderer());
    ClearGraphicsShutdown();
    MeskServices().m_AtlasManager.reset();
}

} // namespace
} // namespace Kelvo::GfxTests
