#include "core/base/MatrixMath.h"
#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "scenario/NonWideScene2D.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class Scene2DFrameTest : public Scene2DTest
{
protected:
    void TearDown() override
    {
        // The shared texture outlives scenes only until one is torn down.
        m_Map->Clear();
        Scene2DTest::TearDown();
    }

    std::shared_ptr<IDeviceTypeInfo> DeviceWith(const char* key, const char* value)
    {
        std::shared_ptr<IDeviceTypeInfo> device = MakeDevice(0);
        device->SetProperty(key, value);
        m_Core.SetDeviceTypeInfo(device);
        return device;
    }
};

TEST_F(Scene2DFrameTest, TheRenderTextureDivisorIsKeptBetweenOneAndSixteen)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    const int32_t cases[][2] = {{0, 1}, {40, 16}, {-3, 1}, {1, 1}, {5, 5}, {16, 16}, {17, 16}};
    for (const auto& c : cases) {
        scene->RequestRenderTexture(c[0]);
        EXPECT_EQ(scene->GetRenderTextureDownscale(), c[1]) << c[0];
        EXPECT_TRUE(scene->IsRenderTextureRequested());
    }
}

TEST_F(Scene2DFrameTest, ARequestDrawsTheSceneOnceIntoTheSharedTexture)
{
    m_Project->m_SceneSize = {1366, 768};
    auto scene = Make<CNonWideScene2D>("Scene");
    SetField(scene, "Render Texture Name", "snapshot");
    scene->RequestRenderTexture(2);
    scene->PrepareRender();
    ASSERT_EQ(m_Renderer->m_Textures.size(), 1u);
    const auto& texture = m_Renderer->m_Textures[0];
    EXPECT_EQ(texture->m_Name, "snapshot");
    EXPECT_EQ(texture->m_Width, 683u);
    EXPECT_EQ(texture->m_Height, 384u);
    EXPECT_TRUE(m_Renderer->m_TextureFlags[0]);
    EXPECT_TRUE(texture->m_Created);
    EXPECT_EQ(texture->m_View, MatrixScaling({0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(texture->m_RenderRequests, 1);
    EXPECT_EQ(CBaseScene2D::GetSharedRenderTexture(), texture);
    EXPECT_FALSE(scene->IsRenderTextureRequested());
    // One pass into the texture, one onto the main window.
    ASSERT_EQ(m_Renderer->m_Passes.size(), 2u);
    EXPECT_EQ(m_Renderer->m_Passes[0].target, texture);
    EXPECT_EQ(m_Renderer->m_Passes[1].target, nullptr);

    // The next frame draws only the window; a new request reuses the texture.
    scene->PrepareRender();
    EXPECT_EQ(texture->m_RenderRequests, 1);
    scene->RequestRenderTexture(4);
    auto other = Make<CNonWideScene2D>("Other");
    SetField(other, "Render Texture Name", "other");
    other->RequestRenderTexture(1);
    other->PrepareRender();
    scene->PrepareRender();
    EXPECT_EQ(m_Renderer->m_Textures.size(), 1u);
    EXPECT_EQ(texture->m_RenderRequests, 3);

    // Tearing a scene down drops the shared texture.
    m_Map->RemoveObject(other);
    EXPECT_FALSE(CBaseScene2D::GetSharedRenderTexture());
    EXPECT_EQ(texture->m_Releases, 1);
}

TEST_F(Scene2DFrameTest, NoTextureWithoutANameOrInAMapForTheTools)
{
    auto unnamed = Make<CNonWideScene2D>("Unnamed");
    unnamed->RequestRenderTexture(1);
    unnamed->PrepareRender();
    EXPECT_TRUE(m_Renderer->m_Textures.empty());

    auto tools = CHierarchy::Create(true);
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(
        tools->CreateObject("Scene", CNonWideScene2D::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(scene);
    SetField(scene, "Render Texture Name", "snapshot");
    scene->RequestRenderTexture(1);
    scene->PrepareRender();
    EXPECT_TRUE(m_Renderer->m_Textures.empty());
    tools->Clear();
}

TEST_F(Scene2DFrameTest, TheOutermostSceneQueuesItsSceneAndTheNestedOnesEachFrame)
{
    auto outer = Make<CNonWideScene2D>("Outer");
    auto inner = Make<CNonWideScene2D>("Inner", outer);
    ASSERT_EQ(m_Renderer->m_Scenes.size(), 2u);
    const auto& outerScene = m_Renderer->m_Scenes[0];
    const auto& innerScene = m_Renderer->m_Scenes[1];
    EXPECT_EQ(outer->GetGfxScene(), outerScene);
    ASSERT_EQ(outerScene->m_Scenes.size(), 1u);
    EXPECT_EQ(outerScene->m_Scenes[0].lock(), innerScene);

    for (int frame = 0; frame < 2; ++frame) {
        m_Renderer->m_Passes.clear();
        m_Map->GetRoot()->PrepareRender();
        ASSERT_EQ(m_Renderer->m_Passes.size(), 2u);
        EXPECT_EQ(m_Renderer->m_Passes[0].scene, outerScene);
        EXPECT_EQ(m_Renderer->m_Passes[1].scene, innerScene);
        EXPECT_EQ(m_Renderer->m_Passes[0].target, nullptr);
    }

    // Moved out, the inner scene leaves the outer one and draws by itself.
    ASSERT_TRUE(m_Map->MoveObject(inner, m_Map->GetRoot(), false));
    EXPECT_TRUE(outerScene->m_Scenes.empty());
    m_Renderer->m_Passes.clear();
    inner->PrepareRender();
    ASSERT_EQ(m_Renderer->m_Passes.size(), 1u);
    EXPECT_EQ(m_Renderer->m_Passes[0].scene, innerScene);
}

TEST_F(Scene2DFrameTest, TheRenderTextureTakesTheNestedScenesAsTheWindowDoes)
{
    auto outer = Make<CNonWideScene2D>("Outer");
    auto inner = Make<CNonWideScene2D>("Inner", outer);
    auto innermost = Make<CNonWideScene2D>("Innermost", inner);
    ASSERT_EQ(m_Renderer->m_Scenes.size(), 3u);
    SetField(outer, "Render Texture Name", "snapshot");
    outer->RequestRenderTexture(1);
    m_Map->GetRoot()->PrepareRender();
    ASSERT_EQ(m_Renderer->m_Textures.size(), 1u);
    const std::shared_ptr<IGfxRenderTarget> texture = m_Renderer->m_Textures[0];
    std::vector<std::pair<std::shared_ptr<IGfxRenderTarget>, std::shared_ptr<IGfxScene>>> passes;
    for (const auto& pass : m_Renderer->m_Passes)
        passes.emplace_back(pass.target, pass.scene);
    const std::vector<std::pair<std::shared_ptr<IGfxRenderTarget>, std::shared_ptr<IGfxScene>>> expected{
        {texture, m_Renderer->m_Scenes[0]}, {texture, m_Renderer->m_Scenes[1]}, {texture, m_Renderer->m_Scenes[2]},
        {nullptr, m_Renderer->m_Scenes[0]}, {nullptr, m_Renderer->m_Scenes[1]}, {nullptr, m_Renderer->m_Scenes[2]}};
    EXPECT_EQ(passes, expected);
}

TEST_F(Scene2DFrameTest, ChildrenDrawIntoTheScenesGraphicScene)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    scene->OnLoad();
    auto child = Make<CHierarchyObject2D>("Child", scene);
    auto* hook = dynamic_cast<IScene2DHook*>(child->GetParentScene().get());
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook->GetGfxScene(), m_Renderer->m_Scenes[0]);
    // Without a renderer a scene has no graphic scene and queues nothing.
    MeskServices().m_Renderer.reset();
    auto bare = Make<CNonWideScene2D>("Bare");
    EXPECT_FALSE(bare->GetGfxScene());
    bare->PrepareRender();
}

TEST_F(Scene2DFrameTest, TheAtlasFactorFollowsThePolicyAndTheDevice)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    DeviceWith("AtlasDownscaleFactor.SceneType(Location)", "0.25");
    const struct
    {
        const char* policy;
        float factor;
    } cases[] = {{"1", 1.0f}, {"2", 0.5f}, {"0", 0.25f}, {"7", 0.25f}};
    for (const auto& c : cases) {
        SetField(scene, "Texture Downscale Policy", c.policy);
        EXPECT_FLOAT_EQ(scene->GetAtlasDownscaleFactor(), c.factor) << c.policy;
    }
}

TEST_F(Scene2DFrameTest, ADeviceWithoutTheKeyGivesOneAndIsAskedAgain)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    std::shared_ptr<IDeviceTypeInfo> device = DeviceWith("Unrelated", "3");
    EXPECT_FLOAT_EQ(scene->GetAtlasDownscaleFactor(), 1.0f);
    device->SetProperty("AtlasDownscaleFactor.SceneType(Location)", "0.5");
    EXPECT_FLOAT_EQ(scene->GetAtlasDownscaleFactor(), 0.5f);
    // Once read, the value stays for that device; another device is read afresh.
    device->SetProperty("AtlasDownscaleFactor.SceneType(Location)", "0.75");
    EXPECT_FLOAT_EQ(scene->GetAtlasDownscaleFactor(), 0.5f);
    DeviceWith("AtlasDownscaleFactor.SceneType(Location)", "0.75");
    EXPECT_FLOAT_EQ(scene->GetAtlasDownscaleFactor(), 0.75f);
    m_Core.SetDeviceTypeInfo(nullptr);
    EXPECT_FLOAT_EQ(scene->GetAtlasDownscaleFactor(), 1.0f);
}

TEST_F(Scene2DFrameTest, SceneTypesReadTheirOwnKeys)
{
    const struct
    {
        const char* type;
        const char* key;
    } cases[] = {{"0", "Location"}, {"1", "HO"}, {"5", "Zoom"}, {"8", "Unspecified"}, {"12", "Unspecified"}};
    for (const auto& c : cases) {
        auto scene = Make<CNonWideScene2D>("Scene");
        SetField(scene, "Scene Type", c.type);
        DeviceWith((std::string("MaxZoomFactor.SceneType(") + c.key + ")").c_str(), "2.5");
        EXPECT_FLOAT_EQ(scene->GetMaxZoomFactor(), 2.5f) << c.type;
        EXPECT_FLOAT_EQ(scene->GetMaximumZoom(), 2.5f) << c.type;
        m_Map->RemoveObject(scene);
    }
}

TEST_F(Scene2DFrameTest, TheMaximumZoomFactorIsOneWithoutAReadableKey)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    DeviceWith("MaxZoomFactor.SceneType(Location)", "1e60");
    EXPECT_FLOAT_EQ(scene->GetMaxZoomFactor(), 1.0f);
    DeviceWith("Unrelated", "2");
    EXPECT_FLOAT_EQ(scene->GetMaxZoomFactor(), 1.0f);
    // The rectangle's own factor applies when its "Max zoom" is 1.
    SetField(scene, "Max zoom", "1");
    SetField(scene, "Max zoom factor", "3");
    EXPECT_FLOAT_EQ(scene->GetMaximumZoom(), 3.0f);
}

TEST_F(Scene2DFrameTest, TheFieldsCarryTheirGroupsAndEditorFlags)
{
    auto scene = Make<CNonWideScene2D>("Scene");
    const struct
    {
        const char* group;
        const char* name;
        uint32_t flags;
    } fields[] = {{"Atlas", "Scene Type", 0x40},
                  {"Atlas", "Texture Downscale Policy", 0x40},
                  {"", "Render Texture Name", 0},
                  {"", "Render Texture Downscale", 0x1},
                  {"", "ExternalZoomingRectangle", 0x1},
                  {"Visible rect", "Top left", 0},
                  {"Visible rect", "Start position align", 0},
                  {"Zooming options", "Max zoom", 0x40},
                  {"Zooming options", "Allow user zooming", 0}};
    for (const auto& f : fields) {
        std::shared_ptr<IProperty> property = scene->FindProperty(f.name, f.group);
        ASSERT_TRUE(property) << f.name;
        EXPECT_EQ(property->GetFlags() & 0xFFF, f.flags) << f.name;
    }
}

} // namespace
} // namespace Kelvo::test
