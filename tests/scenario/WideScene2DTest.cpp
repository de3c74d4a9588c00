#include "core/engine/interface/MeskServices.h"
#include "scenario/WideScene2D.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class WideScene2DTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_Project->m_NativeResolution = {1366, 768};
    }

    std::shared_ptr<CWideScene2D> MakeLoadedScene()
    {
        auto scene = Make<CWideScene2D>("Scene");
        scene->OnLoad();
        return scene;
    }
};

TEST_F(WideScene2DTest, TheNarrowRectangleIsTheWideOneAtTheDevicesShape)
{
    const struct
    {
        int platform;
        vec2 clientSize;
        SViewRect narrow;
    } cases[] = {
        // Desktops count as 4:3.
        {0, {1920, 1080}, {{171, 0}, {1195, 768}}},
        {1, {1920, 1080}, {{171, 0}, {1195, 768}}},
        // Other devices take the screen's shape, between 4:3 and the design's.
        {2, {1280, 800}, {{69, 0}, {1297, 768}}},
        {2, {2048, 1536}, {{171, 0}, {1195, 768}}},
        {2, {2436, 1125}, {{0, 0}, {1366, 768}}},
    };
    for (const auto& c : cases) {
        m_Core.SetDeviceTypeInfo(MakeDevice(c.platform));
        m_Source->clientSize = c.clientSize;
        auto scene = MakeLoadedScene();
        EXPECT_EQ(scene->GetWideRect().GetRect(), (SViewRect{{0, 0}, {1366, 768}}));
        EXPECT_EQ(scene->GetNarrowRect().GetRect(), c.narrow) << c.platform << " " << c.clientSize.x;
        m_Map->RemoveObject(scene);
    }
}

TEST_F(WideScene2DTest, TheWideRectangleNeedsAWideProjectOnADesktop)
{
    const struct
    {
        int platform;
        bool projectWide;
        bool usesWide;
    } cases[] = {{0, true, true}, {0, false, false}, {2, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        m_Core.SetDeviceTypeInfo(MakeDevice(c.platform));
        m_Project->m_Widescreen = c.projectWide;
        auto scene = MakeLoadedScene();
        EXPECT_EQ(scene->IsUsingWideRect(), c.usesWide) << c.platform << " " << c.projectWide;
        // The scene starts unzoomed on the rectangle it uses.
        const SViewRect expected = c.usesWide ? SViewRect{{0, 0}, {1366, 768}} : SViewRect{{171, 0}, {1195, 768}};
        EXPECT_EQ(scene->GetViewRect(), expected);
        m_Map->RemoveObject(scene);
    }
}

TEST_F(WideScene2DTest, MapsForTheToolsAlwaysUseTheWideRectangle)
{
    m_Map = CHierarchy::Create(true);
    m_Map->SetProject(m_Project);
    m_Core.SetDeviceTypeInfo(MakeDevice(2));
    EXPECT_TRUE(MakeLoadedScene()->IsUsingWideRect());
}

TEST_F(WideScene2DTest, ZoomFieldsEditTheWideRectangle)
{
    m_Project->m_Widescreen = true;
    auto scene = MakeLoadedScene();
    SetField(scene, "Max zoom", "1");
    SetField(scene, "Max zoom factor", "2.5");
    SetField(scene, "Allow user dragging", "false");
    EXPECT_EQ(scene->GetWideRect().m_MaxZoom, 1);
    EXPECT_FLOAT_EQ(scene->GetMaximumZoom(), 2.5f);
    EXPECT_FALSE(scene->GetWideRect().m_AllowUserDragging);
    // The narrow rectangle follows the wide one's options.
    EXPECT_EQ(scene->GetNarrowRect().m_MaxZoom, 1);
}

TEST_F(WideScene2DTest, TheBackgroundIsAWideImageUnderTheScene)
{
    m_Map->StartObjects();
    auto scene = Make<CWideScene2D>("Scene");
    EXPECT_FALSE(scene->GetBackgroundImage());
    SetField(scene, "Background Texture", "rooms/hall.png");
    ASSERT_EQ(m_Renderer->m_WideImages.size(), 1u);
    const auto& image = m_Renderer->m_WideImages[0];
    EXPECT_EQ(scene->GetBackgroundImage(), image);
    EXPECT_TRUE(image->m_Active);
    EXPECT_EQ(image->GetParent().get(), static_cast<IGfxTransformParent*>(scene.get()));
    EXPECT_EQ(image->m_RenderOrder, 0);
    ASSERT_EQ(m_Renderer->m_Scenes.size(), 1u);
    ASSERT_EQ(m_Renderer->m_Scenes[0]->m_Objects.size(), 1u);
    EXPECT_EQ(m_Renderer->m_Scenes[0]->m_Objects[0], image);
    EXPECT_EQ(image->m_ImageName, "rooms/hall.png");
    EXPECT_EQ(image->m_Size, scene->GetSceneSize()) << "drawn at the design size";
    scene->HideGraphicObjects();
    EXPECT_FALSE(image->m_Active);
    scene->ShowGraphicObjects();
    EXPECT_TRUE(image->m_Active);
}

TEST_F(WideScene2DTest, TheCurrentBackgroundIsClampedAndPicksTheTexture)
{
    auto scene = Make<CWideScene2D>("Scene");
    SetField(scene, "Background Texture", "day.png");
    SetField(scene, "Alternative Background", "night.png");
    SetField(scene, "Current Background", "5");
    EXPECT_EQ(scene->GetCurrentBackground(), 1);
    ASSERT_TRUE(scene->GetBackgroundImage());
    EXPECT_EQ(m_Renderer->m_WideImages.back()->m_ImageName, "night.png");
    scene->ToggleBackground();
    EXPECT_EQ(scene->GetCurrentBackground(), 0);
    SetField(scene, "Current Background", "-2");
    EXPECT_EQ(scene->GetCurrentBackground(), 0);
    // An empty alternative shows no background at all.
    SetField(scene, "Alternative Background", "");
    scene->SetCurrentBackground(1);
    EXPECT_FALSE(scene->GetBackgroundImage());
}

TEST_F(WideScene2DTest, WithoutAWideImageTheSceneDrawsNoBackground)
{
    m_Renderer->m_MakesWideImages = false;
    auto scene = Make<CWideScene2D>("Scene");
    SetField(scene, "Background Texture", "day.png");
    EXPECT_FALSE(scene->GetBackgroundImage());
    MeskServices().m_Renderer.reset();
    SetField(scene, "Background Texture", "night.png");
    EXPECT_FALSE(scene->GetBackgroundImage());
}

TEST_F(WideScene2DTest, EachFrameTakesFourObjectIdsBeforeDrawing)
{
    auto scene = Make<CWideScene2D>("Scene");
    m_Renderer->m_NextId = 10;
    scene->PrepareRender();
    EXPECT_EQ(m_Renderer->m_NextId, 14);
}

} // namespace
} // namespace Kelvo::test
