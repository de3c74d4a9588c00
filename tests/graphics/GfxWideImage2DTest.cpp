// The wide image drawable: three atlas parts, one atlas entry or one file,
// laid out in the natural pixel size and scaled to the drawn size, one draw
// per part, and released when it stops being active.
#include "graphics/GfxWideImage2D.h"

#include "graphics/GfxImage.h"
#include "tests/graphics/GfxDrawableTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class WideImageTest : public GfxDrawableTest
{
protected:
    void SetUp() override
    {
        GfxDrawableTest::SetUp();
        PutPng("atlas/page.png", 256, 64);
        // Ends 20 wide, a centre of 100, all 50 high.
        AddAtlasEntry("ui/panel_left.png", 20, 50, {0.0f, 0.0f, 0.078125f, 0.78125f});
        AddAtlasEntry("ui/panel_center.png", 100, 50, {0.078125f, 0.0f, 0.46875f, 0.78125f});
        AddAtlasEntry("ui/panel_right.png", 20, 50, {0.46875f, 0.0f, 0.546875f, 0.78125f});
    }

    static std::shared_ptr<CGfxWideImage2D> Active(const std::string& name)
    {
        auto wide = std::make_shared<CGfxWideImage2D>();
        wide->SetImage(name);
        EXPECT_TRUE(wide->Activate());
        EXPECT_TRUE(wide->PrepareRender(nullptr));
        return wide;
    }
};

TEST_F(WideImageTest, ThreePartsLieSideBySideInTheirNaturalSize)
{
    const auto wide = Active("ui/panel.png");
    EXPECT_TRUE(wide->IsThreePart());
    EXPECT_EQ(wide->GetImageWidth(), 136.0f);
    EXPECT_EQ(wide->GetImageHeight(), 50.0f);
    EXPECT_EQ(wide->GetPartRect(CGfxWideImage2D::kLeftEnd), (AtlasRect{0, 0, 20, 50}));
    EXPECT_EQ(wide->GetPartRect(CGfxWideImage2D::kCentre), (AtlasRect{18, 0, 118, 50}));
    EXPECT_EQ(wide->GetPartRect(CGfxWideImage2D::kRightEnd), (AtlasRect{116, 0, 136, 50}));
    const char* names[] = {"ui/panel_left.png", "ui/panel_right.png", "ui/panel_center.png"};
    for (int part = 0; part < 3; ++part) {
        ASSERT_TRUE(wide->GetPartImage(part)) << part;
        EXPECT_TRUE(wide->GetPartImage(part)->IsInAtlas());
    }

    const auto vertices = ReadVertices<SGfxImageVertex>(wide->GetVertexBlock());
    ASSERT_EQ(vertices.size(), 18u);
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(names[part]);
        SGfxImageVertex expected[6];
        BuildWidePartVertices(wide->GetPartRect(part), wide->GetPartImage(part).get(), 0xFFFFFFFFu, expected);
        for (int k = 0; k < 6; ++k) {
            const SGfxImageVertex& v = vertices[std::size_t(6 * part + k)];
            EXPECT_EQ(v.x, expected[k].x);
            EXPECT_EQ(v.y, expected[k].y);
            EXPECT_EQ(v.u, expected[k].u);
            EXPECT_EQ(v.v, expected[k].v);
        }
    }
    EXPECT_EQ(vertices[6].u, 0.46875f) << "the right end's own rectangle of the page";
}

TEST_F(WideImageTest, TheSizeScalesTheNaturalSizeAtDrawTime)
{
    const auto wide = Active("ui/panel.png");
    EXPECT_TRUE(wide->SetSize(272.0f, 50.0f));
    EXPECT_FALSE(wide->GetVertexBlock().IsDirty()) << "no rebuild for a size";
    matrix4 placed;
    placed.m[3][0] = 10.0f;
    placed.m[3][1] = 4.0f;
    wide->SetTransform(placed);

    SetUnusualStates(*recorder);
    SGfx2DRenderStates before;
    before.Save(*recorder);
    ASSERT_TRUE(wide->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 3u);
    for (std::uint32_t part = 0; part < 3; ++part) {
        const SDrawCall& draw = recorder->draws[part];
        EXPECT_EQ(draw.first, std::uint32_t(wide->GetVertexBlock().GetFirst()) + 6 * part);
        EXPECT_EQ(draw.count, 2u);
        EXPECT_EQ(draw.texture0, wide->GetPartImage(int(part))->GetTexture());
        EXPECT_EQ(draw.world.m[0][0], 2.0f) << "twice the natural width";
        EXPECT_EQ(draw.world.m[1][1], 1.0f);
        EXPECT_EQ(draw.world.m[3][0], 10.0f);
        EXPECT_EQ(draw.world.m[3][1], 4.0f);
        EXPECT_FALSE(draw.states.zBuffer);
    }
    SGfx2DRenderStates after;
    after.Save(*recorder);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(recorder->IsStageEnabled(1));

    EXPECT_TRUE(wide->SetColor(color(1, 0, 0, 0.5f)));
    EXPECT_TRUE(wide->GetVertexBlock().IsDirty());
    ASSERT_TRUE(wide->PrepareRender(nullptr));
    EXPECT_EQ(ReadVertices<SGfxImageVertex>(wide->GetVertexBlock())[17].colour, 0x7FFF0000u);
}

TEST_F(WideImageTest, ANameThatIsAnEntryItselfIsOnePart)
{
    AddAtlasEntry("ui/panel.png", 40, 30, {0.6f, 0.0f, 0.75f, 0.5f});
    const auto wide = Active("ui/panel.png");
    EXPECT_FALSE(wide->IsThreePart());
    EXPECT_EQ(wide->GetImageWidth(), 40.0f);
    EXPECT_EQ(wide->GetImageHeight(), 30.0f);
    EXPECT_EQ(wide->GetVertexBlock().GetCount(), 6);
    ASSERT_TRUE(wide->Render(recorder));
    EXPECT_EQ(recorder->draws.size(), 1u);
}

TEST_F(WideImageTest, APlainFileIsOnePartOfItsOwnSize)
{
    PutPng("ui/plain.png", 24, 12);
    const auto wide = Active("ui/plain.png");
    EXPECT_FALSE(wide->IsThreePart());
    EXPECT_EQ(wide->GetImageWidth(), 24.0f);
    EXPECT_EQ(wide->GetImageHeight(), 12.0f);
    EXPECT_EQ(wide->GetPartRect(CGfxWideImage2D::kLeftEnd), (AtlasRect{0, 0, 24, 12}));
    ASSERT_TRUE(wide->GetPartImage(CGfxWideImage2D::kLeftEnd));
    EXPECT_TRUE(wide->GetPartImage(CGfxWideImage2D::kLeftEnd)->IsReady());
    EXPECT_FALSE(wide->SetImage("ui/plain.png")) << "SetImage answers false even for a known image";
}

TEST_F(WideImageTest, DeactivationReleasesEverything)
{
    const auto wide = Active("ui/panel.png");
    EXPECT_TRUE(wide->Deactivate());
    EXPECT_EQ(wide->GetImageWidth(), 0.0f);
    EXPECT_EQ(wide->GetImageHeight(), 0.0f);
    EXPECT_FALSE(wide->IsThreePart());
    EXPECT_FALSE(wide->GetVertexBlock().IsValid());
    for (int part = 0; part < 3; ++part)
        EXPECT_FALSE(wide->GetPartImage(part));
    EXPECT_EQ(wide->GetImageName(), "ui/panel.png");
    EXPECT_FALSE(wide->Render(recorder));
}

TEST_F(WideImageTest, AZeroNaturalSizeDrawsNothing)
{
    const auto wide = Active("ui/unknown.png");
    EXPECT_EQ(wide->GetImageWidth(), 0.0f) << "the placeholder of an unknown file has no size";
    EXPECT_TRUE(wide->GetVertexBlock().IsValid());
    EXPECT_FALSE(wide->Render(recorder));
    EXPECT_TRUE(recorder->draws.empty());
}

TEST_F(WideImageTest, AFailedPartLookupLetsTheVertexBlockGo)
{
    PutPng("ui/plain.png", 24, 12);
    // A right end 1 pixel wide cannot overlap its neighbour.
    AddAtlasEntry("ui/thin_left.png", 20, 50);
    AddAtlasEntry("ui/thin_center.png", 100, 50);
    AddAtlasEntry("ui/thin_right.png", 1, 50);
    const auto wide = Active("ui/plain.png");
    ASSERT_EQ(wide->GetVertexBlock().GetCount(), 6);

    wide->SetImage("ui/thin.png");
    EXPECT_TRUE(wide->IsThreePart());
    EXPECT_FALSE(wide->GetVertexBlock().IsValid()) << "sized for one part, it cannot take three";
    EXPECT_TRUE(wide->PrepareRender(nullptr));
    EXPECT_FALSE(wide->Render(recorder));
    EXPECT_TRUE(recorder->draws.empty());
}

TEST_F(WideImageTest, DeviceEventsFreeAndRemakeTheBlock)
{
    const auto wide = Active("ui/panel.png");
    wide->OnDeviceLost();
    EXPECT_FALSE(wide->GetVertexBlock().IsValid());
    wide->OnDeviceRestored();
    EXPECT_EQ(wide->GetVertexBlock().GetCount(), 18);
    EXPECT_TRUE(wide->GetVertexBlock().IsDirty());
    EXPECT_TRUE(wide->OnRendererSwitched());
    EXPECT_FALSE(wide->GetVertexBlock().IsDirty());
}

TEST_F(WideImageTest, TheFacadeMakesWideImages)
{
    const std::shared_ptr<IGfxRenderer> renderer = facade;
    const auto wide = renderer->CreateWideImage2D();
    ASSERT_TRUE(wide);
    EXPECT_TRUE(std::dynamic_pointer_cast<CGfxWideImage2D>(wide));
    EXPECT_EQ(wide->GetSizeX(), 100.0f);
    EXPECT_EQ(wide->GetSizeY(), 100.0f);
    EXPECT_EQ(wide->GetImageWidth(), 0.0f);
    EXPECT_FALSE(wide->IsActive());
}

} // namespace
} // namespace Kelvo::Test
