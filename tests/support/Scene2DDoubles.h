// Doubles for the 2D scene tests: a recording renderer with its graphic
// scenes, render textures and wide images, a project answering for scenes,
// and a fixture with an engine core, input and one map.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"
#include "tests/support/GfxSceneStub.h"
#include "tests/support/InputServiceDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CSceneDouble : public IGfxScene2D, public CGfxSceneStub
{
public:
    bool AddObject(std::shared_ptr<IGfxObject> object) override;
    bool AddScene(std::shared_ptr<IGfxScene> scene) override;
    bool RemoveScene(std::shared_ptr<IGfxScene> scene) override;
    bool CollectScenes(std::vector<std::shared_ptr<IGfxScene>>& scenes) override;

    std::vector<std::shared_ptr<IGfxObject>> m_Objects;
    std::vector<std::weak_ptr<IGfxScene>> m_Scenes;
};

class CRenderTextureDouble : public IGfxRenderTexture
{
public:
    bool ReservedA(const std::shared_ptr<void>&) override { return false; }
    bool ReservedB(const std::shared_ptr<void>&) override { return false; }
    bool ReservedC() override { return false; }
    std::uint32_t GetWidth() override { return m_Width; }
    std::uint32_t GetHeight() override { return m_Height; }
    bool RequestRender() override
    {
        ++m_RenderRequests;
        return true;
    }
    bool IsOverlayTarget() override { return false; }
    bool SetOverlayTarget(bool) override { return false; }
    std::string GetName() override { return m_Name; }
    bool SetViewMatrix(const matrix4& view) override
    {
        m_View = view;
        return true;
    }
    bool Create() override { return m_Created = true; }
    bool Release() override
    {
        ++m_Releases;
        return true;
    }
    bool IsCreated() override { return m_Created; }

    std::string m_Name;
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    matrix4 m_View;
    bool m_Created = false;
    int m_RenderRequests = 0;
    int m_Releases = 0;
};

// Records the wide image's name and size.
class CWideImageDouble : public IGfxWideImage2D
{
public:
    bool IsVisible() override { return true; }
    bool SetVisible(bool) override { return true; }
    bool Activate() override { return !std::exchange(m_Active, true); }
    bool Deactivate() override { return std::exchange(m_Active, false); }
    bool IsActive() override { return m_Active; }
    std::shared_ptr<IGfxTransformParent> GetParent() override { return m_Parent.lock(); }
    bool SetParent(std::shared_ptr<IGfxTransformParent> parent) override
    {
        m_Parent = parent;
        return true;
    }
    const matrix4& GetTransform() override { return m_Transform; }
    bool SetTransform(const matrix4& transform) override
    {
        m_Transform = transform;
        return true;
    }
    bool SetAbsoluteTransform(const matrix4&) override { return true; }
    int32_t GetRenderOrder() override { return m_RenderOrder; }
    bool SetRenderOrder(int32_t order) override
    {
        m_RenderOrder = order;
        return true;
    }
    int32_t GetLayer() override { return 7; }
    bool SetLayer(int32_t) override { return true; }
    bool SetSourceResource(std::shared_ptr<IGfxResource>) override { return false; }
    const matrix4& GetWorldMatrix() override { return m_Transform; }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return 1; }
    bool SetBlendMode(int32_t) override { return true; }

    bool SetImage(const std::string& name) override
    {
        m_ImageName = name;
        return false;
    }
    const std::string& GetImageName() override { return m_ImageName; }
    bool SetSize(float x, float y) override
    {
        m_Size = {x, y};
        return true;
    }
    float GetSizeX() override { return m_Size.x; }
    float GetSizeY() override { return m_Size.y; }
    float GetImageWidth() override { return 0.0f; }
    float GetImageHeight() override { return 0.0f; }

    bool m_Active = false;
    color m_Color{1, 1, 1, 1};
    std::weak_ptr<IGfxTransformParent> m_Parent;
    matrix4 m_Transform;
    int32_t m_RenderOrder = -1;
    std::string m_ImageName;
    vec2 m_Size;
};

struct SRenderPass
{
    std::shared_ptr<IGfxRenderTarget> target;
    std::shared_ptr<IGfxScene> scene;
};

class CSceneRendererDouble : public IGfxRenderer
{
public:
    std::shared_ptr<IGfxScene2D> CreateScene2D() override;
    std::shared_ptr<IGfxRenderTexture> CreateRenderTexture(const std::string& name, std::uint32_t width,
                                                           std::uint32_t height, bool flag) override;
    std::shared_ptr<IGfxWideImage2D> CreateWideImage2D() override;
    bool AddRenderPass(std::shared_ptr<IGfxRenderTarget> target, std::shared_ptr<IGfxViewport>,
                       std::shared_ptr<IGfxScene> scene) override;
    std::int32_t NextObjectId() override { return m_NextId++; }

    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return {}; }
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override { return {}; }
    bool FreeUnusedResources(bool) override { return true; }
    void DrawCapturedBitmap() override {}
    void RequestScreenshot() override {}
    void SetBorderObject(std::shared_ptr<IGfxObject>) override {}
    void SetBorderOffset(const vec2&) override {}
    std::shared_ptr<IGfxImage> GetImage(const std::string&) override { return {}; }
    bool SetFullscreen(bool) override { return false; }
    bool Shutdown() override { return true; }
    void DrawDebugText(const std::string&, const color&) override {}

    bool m_MakesWideImages = true;
    std::int32_t m_NextId = 0;
    std::vector<std::shared_ptr<CSceneDouble>> m_Scenes;
    std::vector<std::shared_ptr<CRenderTextureDouble>> m_Textures;
    std::vector<std::shared_ptr<CWideImageDouble>> m_WideImages;
    std::vector<bool> m_TextureFlags;
    std::vector<SRenderPass> m_Passes;
};

// A project that answers the scenes' questions with settable values.
class CSceneProjectDouble : public CHierarchyObject, public IScene2DProject
{
public:
    const vec2& GetSceneSize() const override { return m_SceneSize; }
    vec2 GetNativeResolution() const override { return m_NativeResolution; }
    float GetNativeWidth() const override { return m_Widescreen ? m_NativeResolution.x : 1024.0f; }
    bool IsWidescreenActive() const override { return m_Widescreen; }
    bool IsSceneDeformationOverridden() const override { return m_DeformationOverridden; }
    bool IsSwitchingMap() const override { return m_SwitchingMap; }

    vec2 m_SceneSize{1024.0f, 768.0f};
    vec2 m_NativeResolution{1024.0f, 768.0f};
    bool m_Widescreen = false;
    bool m_DeformationOverridden = false;
    bool m_SwitchingMap = false;
};

// A device description of the class given: 0 a desktop, 2 a tablet.
std::shared_ptr<IDeviceTypeInfo> MakeDevice(int platform);

class Scene2DTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
        EXPECT_TRUE(object) << name;
        return object;
    }
    // A non-wide scene that lets the player zoom up to the factor.
    std::shared_ptr<CBaseScene2D> MakeZoomableScene(const std::string& name, float factor);
    // Sets a field through its property, as an edit does; the scenes' groups are searched.
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                         const std::string& text);

    CMesk m_Core;
    std::shared_ptr<CSceneRendererDouble> m_Renderer = std::make_shared<CSceneRendererDouble>();
    std::shared_ptr<FakeInput> m_Input = std::make_shared<FakeInput>();
    std::shared_ptr<FakeSource> m_Source = std::make_shared<FakeSource>();
    std::shared_ptr<CSceneProjectDouble> m_Project = std::make_shared<CSceneProjectDouble>();
    std::shared_ptr<CHierarchy> m_Map;
};

} // namespace Kelvo::test
