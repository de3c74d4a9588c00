#include "tests/support/Scene2DDoubles.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

#include <algorithm>

namespace Kelvo::test {

bool CSceneDouble::AddObject(std::shared_ptr<IGfxObject> object)
{
    m_Objects.push_back(std::move(object));
    return true;
}

bool CSceneDouble::AddScene(std::shared_ptr<IGfxScene> scene)
{
    m_Scenes.push_back(scene);
    return true;
}

bool CSceneDouble::RemoveScene(std::shared_ptr<IGfxScene> scene)
{
    return std::erase_if(m_Scenes, [&](const std::weak_ptr<IGfxScene>& entry) { return entry.lock() == scene; }) > 0;
}

bool CSceneDouble::CollectScenes(std::vector<std::shared_ptr<IGfxScene>>& scenes)
{
    for (const auto& entry : m_Scenes)
        if (std::shared_ptr<IGfxScene> scene = entry.lock()) {
            scenes.push_back(scene);
            scene->CollectScenes(scenes);
        }
    return true;
}

std::shared_ptr<IGfxScene2D> CSceneRendererDouble::CreateScene2D()
{
    m_Scenes.push_back(std::make_shared<CSceneDouble>());
    return m_Scenes.back();
}

std::shared_ptr<IGfxRenderTexture> CSceneRendererDouble::CreateRenderTexture(const std::string& name,
                                                                              std::uint32_t width,
                                                                              std::uint32_t height, bool flag)
{
    auto texture = std::make_shared<CRenderTextureDouble>();
    texture->m_Name = name;
    texture->m_Width = width;
    texture->m_Height = height;
    m_Textures.push_back(texture);
    m_TextureFlags.push_back(flag);
    return texture;
}

std::shared_ptr<IGfxWideImage2D> CSceneRendererDouble::CreateWideImage2D()
{
    if (!m_MakesWideImages)
        return {};
    m_WideImages.push_back(std::make_shared<CWideImageDouble>());
    return m_WideImages.back();
}

bool CSceneRendererDouble::AddRenderPass(std::shared_ptr<IGfxRenderTarget> target, std::shared_ptr<IGfxViewport>,
                                         std::shared_ptr<IGfxScene> scene)
{
    m_Passes.push_back({std::move(target), std::move(scene)});
    return true;
}

std::shared_ptr<IDeviceTypeInfo> MakeDevice(int platform)
{
    return CDeviceTypeInfo::Create(100 + platform, "test", "Test device", {{1024, 768}}, platform);
}

void Scene2DTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    m_Input->source = m_Source;
    m_Source->clientSize = {1024.0f, 768.0f};
    MeskServices().m_Input = m_Input;
    MeskServices().m_Renderer = m_Renderer;
    m_Core.SetDeviceTypeInfo(MakeDevice(0));
    SetMeskInstance(&m_Core);
    m_Map = CHierarchy::Create(false);
    m_Map->SetProject(m_Project);
}

void Scene2DTest::TearDown()
{
    m_Map->Clear();
    SetMeskInstance(nullptr);
    MeskServices().m_Renderer.reset();
    MeskServices().m_Input.reset();
}

std::shared_ptr<CBaseScene2D> Scene2DTest::MakeZoomableScene(const std::string& name, float factor)
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(m_Map->CreateObjectEx(name, "CNonWideScene2D", nullptr));
    EXPECT_TRUE(scene) << name;
    if (!scene)
        return scene;
    SetField(scene, "Max zoom", "1");
    SetField(scene, "Max zoom factor", std::to_string(factor));
    return scene;
}

void Scene2DTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                           const std::string& text)
{
    std::shared_ptr<IProperty> property;
    for (const char* group : {"", "Visible rect", "Zooming options", "Atlas", "Transformation"})
        if (!property)
            property = object->FindProperty(name, group);
    ASSERT_TRUE(property) << name;
    property->SetText(text);
}

} // namespace Kelvo::test
