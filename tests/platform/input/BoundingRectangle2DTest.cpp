#include "platform/input/BoundingRectangle2D.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "graphics/GfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene.h"
#include "tests/support/GfxSceneStub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Kelvo {
namespace {

// Records what the helper asks of one custom mesh.
class RecordingMesh : public CGfxObject, public IGfxCustom2D
{
public:
    bool SetVisible(bool visible) override
    {
        m_Visible = visible;
        return true;
    }
    bool Activate() override { return ++m_Activations == 1; }
    bool SetParent(std::shared_ptr<IGfxTransformParent> parent) override
    {
        m_Parent = parent;
        return true;
    }
    bool SetRenderOrder(int32_t order) override
    {
        m_Order = order;
        return true;
    }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color&) override { return true; }
    int32_t GetBlendMode() override { return m_BlendMode; }
    bool SetBlendMode(int32_t mode) override
    {
        m_BlendMode = mode;
        return true;
    }
    bool Begin(int32_t primitive) override
    {
        m_Calls.push_back("Begin");
        m_Primitive = primitive;
        Clear();
        return true;
    }
    bool BeginUpdate() override
    {
        m_Calls.push_back("BeginUpdate");
        Clear();
        return true;
    }
    bool End() override
    {
        m_Calls.push_back("End");
        return true;
    }
    bool EndUpdate() override
    {
        m_Calls.push_back("EndUpdate");
        return true;
    }
    void AddVertex(float x, float y) override { m_Vertices.push_back({x, y}); }
    void AddColor(const color& c) override { m_Colors.push_back(c); }
    void AddIndex(int32_t index) override { m_Indices.push_back(static_cast<uint16_t>(index)); }
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) override
    {
        for (int32_t index : {a, b, c, d})
            m_Indices.push_back(static_cast<uint16_t>(index));
    }

    void Clear() override
    {
        m_Vertices.clear();
        m_Colors.clear();
        m_Indices.clear();
    }

    bool m_Visible = true;
    int m_Activations = 0;
    std::weak_ptr<IGfxTransformParent> m_Parent;
    int32_t m_Order = 0;
    int32_t m_BlendMode = 0;
    color m_Color;
    int32_t m_Primitive = 0;
    std::vector<std::string> m_Calls;
    std::vector<vec2> m_Vertices;
    std::vector<color> m_Colors;
    std::vector<uint16_t> m_Indices;
};

class RecordingRenderer : public IGfxRenderer
{
public:
    bool Shutdown() override { return true; }
    bool FreeUnusedResources(bool) override { return true; }
    std::shared_ptr<IGfxImage> GetImage(const std::string&) override { return nullptr; }
    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return nullptr; }
    void DrawDebugText(const std::string&, const color&) override {}
    void SetBorderObject(std::shared_ptr<IGfxObject>) override {}
    void SetBorderOffset(const vec2&) override {}
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override
    {
        m_Meshes.push_back(std::make_shared<RecordingMesh>());
        return m_Meshes.back();
    }
    void DrawCapturedBitmap() override {}
    void RequestScreenshot() override {}
    bool SetFullscreen(bool) override { return false; }

    std::vector<std::shared_ptr<RecordingMesh>> m_Meshes;
};

class RecordingScene : public CGfxSceneStub
{
public:
    bool AddObject(std::shared_ptr<IGfxObject> object) override
    {
        m_Objects.push_back(object);
        return true;
    }
    bool RemoveObject(std::shared_ptr<IGfxObject> object) override
    {
        return std::erase(m_Objects, object) != 0;
    }

    std::vector<std::shared_ptr<IGfxObject>> m_Objects;
};

class BoundingRectangle2DTest : public ::testing::Test
{
protected:
    BoundingRectangle2DTest()
    {
        MeskServices().m_Renderer = m_Renderer;
        SetMeskInstance(&m_Core);
    }
    ~BoundingRectangle2DTest() override
    {
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
    }

    RecordingMesh& Frame() { return *m_Renderer->m_Meshes.at(0); }
    RecordingMesh& Fill() { return *m_Renderer->m_Meshes.at(1); }

    CMesk m_Core;
    std::shared_ptr<RecordingRenderer> m_Renderer = std::make_shared<RecordingRenderer>();
};

TEST_F(BoundingRectangle2DTest, MadeHiddenWithTheFillUnderTheFrame)
{
    auto rect = CBoundingRectangle2D::Create();
    ASSERT_EQ(m_Renderer->m_Meshes.size(), 2u);
    EXPECT_EQ(Frame().m_Activations, 1);
    EXPECT_EQ(Fill().m_Activations, 1);
    EXPECT_EQ(Frame().m_Order, 32490);
    EXPECT_EQ(Fill().m_Order, 32489);
    EXPECT_EQ(Fill().m_BlendMode, 1);
    EXPECT_EQ(Frame().m_BlendMode, 0);
    EXPECT_FALSE(Frame().m_Visible);
    EXPECT_FALSE(Fill().m_Visible);
    EXPECT_EQ(rect->GetHelperKind(), 12);
    EXPECT_EQ(static_cast<IBoundingRectangle2D&>(*rect).GetHelperKind(), 12);
    EXPECT_TRUE(Frame().m_Calls.empty());

    rect->SetRenderOrderBase(5);
    EXPECT_EQ(Frame().m_Order, 32495);
    EXPECT_EQ(Fill().m_Order, 32494);
}

TEST_F(BoundingRectangle2DTest, FrameOutsideTheTopLeftAndQuarterAlphaFill)
{
    auto rect = CBoundingRectangle2D::Create();
    IBoundingRectangle2D& bounds = *rect;
    bounds.SetSize(100, 50);
    bounds.SetPosition({10, 20});
    bounds.SetColor(color(0.5f, 1.0f, 0.0f, 0.8f));

    EXPECT_EQ(Frame().m_Primitive, 2);
    EXPECT_EQ(Fill().m_Primitive, 1);
    EXPECT_EQ(Frame().m_Calls, (std::vector<std::string>{"Begin", "End", "BeginUpdate", "EndUpdate", "BeginUpdate",
                                                         "EndUpdate"}));
    EXPECT_EQ(Frame().m_Vertices, (std::vector<vec2>{{9, 19}, {110, 19}, {110, 70}, {9, 70}}));
    EXPECT_EQ(Frame().m_Indices, (std::vector<uint16_t>{0, 1, 1, 2, 2, 3, 3, 0}));
    EXPECT_EQ(Frame().m_Colors, std::vector<color>(4, color(0.5f, 1.0f, 0.0f, 0.8f)));
    EXPECT_EQ(Fill().m_Vertices, (std::vector<vec2>{{10, 20}, {110, 20}, {110, 70}, {10, 70}}));
    EXPECT_EQ(Fill().m_Indices, (std::vector<uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(Fill().m_Colors, std::vector<color>(4, color(0.5f, 1.0f, 0.0f, 0.8f * 0.25f)));
}

TEST_F(BoundingRectangle2DTest, TheDefaultColourIsOrange)
{
    auto rect = CBoundingRectangle2D::Create();
    rect->SetSize(1, 1);
    const color orange(1.0f, 0.33f, 0.0f, 1.0f);
    EXPECT_EQ(Frame().m_Colors.at(0), orange);
    EXPECT_EQ(Fill().m_Colors.at(0), color(1.0f, 0.33f, 0.0f, 0.25f));
}

TEST_F(BoundingRectangle2DTest, HidingTheFillKeepsTheFrame)
{
    auto rect = CBoundingRectangle2D::Create();
    rect->SetVisible(true);
    EXPECT_TRUE(Frame().m_Visible);
    EXPECT_TRUE(Fill().m_Visible);
    rect->SetFillShown(false);
    EXPECT_TRUE(Frame().m_Visible);
    EXPECT_FALSE(Fill().m_Visible);
    rect->SetVisible(false);
    rect->SetVisible(true);
    EXPECT_TRUE(Frame().m_Visible);
    EXPECT_FALSE(Fill().m_Visible);
    rect->SetFillShown(true);
    EXPECT_TRUE(Fill().m_Visible);
}

TEST_F(BoundingRectangle2DTest, ParentsAndScenes)
{
    auto rect = CBoundingRectangle2D::Create();
    auto parent = std::make_shared<RecordingMesh>();
    rect->SetParent(parent);
    EXPECT_EQ(Frame().m_Parent.lock().get(), static_cast<IGfxTransformParent*>(parent.get()));
    EXPECT_EQ(Fill().m_Parent.lock().get(), static_cast<IGfxTransformParent*>(parent.get()));
    auto other = std::make_shared<RecordingMesh>();
    rect->SetParentObject(other);
    EXPECT_EQ(Frame().m_Parent.lock().get(), static_cast<IGfxTransformParent*>(other.get()));

    auto first = std::make_shared<RecordingScene>();
    auto second = std::make_shared<RecordingScene>();
    rect->AttachToScene(first);
    EXPECT_EQ(first->m_Objects.size(), 2u);
    rect->AttachToScene(second);
    EXPECT_TRUE(first->m_Objects.empty());
    EXPECT_EQ(second->m_Objects.size(), 2u);
    rect.reset();
    EXPECT_TRUE(second->m_Objects.empty());
}

TEST(BoundingRectangle2DWithoutRenderer, EveryCallDoesNothing)
{
    ASSERT_EQ(GetMeskInstance(), nullptr);
    auto rect = CBoundingRectangle2D::Create();
    auto scene = std::make_shared<RecordingScene>();
    rect->SetVisible(true);
    rect->SetSize(10, 10);
    rect->SetPosition({1, 1});
    rect->SetColor(color());
    rect->SetRenderOrderBase(3);
    rect->SetFillShown(false);
    rect->SetParentObject(nullptr);
    rect->AttachToScene(scene);
    EXPECT_TRUE(scene->m_Objects.empty());
    EXPECT_EQ(rect->GetHelperKind(), 12);
}

} // namespace
} // namespace Kelvo
