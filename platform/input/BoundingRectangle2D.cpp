#include "platform/input/BoundingRectangle2D.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene.h"

namespace Kelvo {
namespace {

constexpr int32_t kTriangles = 1;
constexpr int32_t kLines = 2;
constexpr int32_t kTranslucentBlend = 1;
constexpr float kFillAlpha = 0.25f;

} // namespace

std::shared_ptr<CBoundingRectangle2D> CBoundingRectangle2D::Create()
{
    return std::make_shared<CBoundingRectangle2D>();
}

CBoundingRectangle2D::CBoundingRectangle2D()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (renderer) {
        m_Frame = renderer->CreateCustom2D();
        m_Fill = renderer->CreateCustom2D();
    }
    if (m_Frame && m_Fill) {
        m_Frame->Activate();
        m_Fill->Activate();
        m_Frame->SetRenderOrder(kFrameRenderOrder);
        m_Fill->SetRenderOrder(kFillRenderOrder);
        m_Fill->SetBlendMode(kTranslucentBlend);
        m_Created = true;
    } else {
        m_Frame.reset();
        m_Fill.reset();
    }
    SetVisible(m_Visible);
}

CBoundingRectangle2D::~CBoundingRectangle2D()
{
    // The scene would otherwise go on drawing the rectangle of a helper that is gone.
    if (const std::shared_ptr<IGfxScene> scene = m_Scene.lock(); scene && m_Created) {
        scene->RemoveObject(m_Frame);
        scene->RemoveObject(m_Fill);
    }
}

void CBoundingRectangle2D::SetVisible(bool visible)
{
    m_Visible = visible;
    UpdateVisibility();
}

void CBoundingRectangle2D::SetPosition(const vec2& position)
{
    m_Position = position;
    Rebuild();
}

void CBoundingRectangle2D::SetColor(const color& colour)
{
    m_Color = colour;
    Rebuild();
}

int CBoundingRectangle2D::GetHelperKind()
{
    return CHelper2D::GetHelperKind();
}

void CBoundingRectangle2D::SetParent(std::shared_ptr<IGfxObject> parent)
{
    CHelper2D::SetParent(parent);
    SetParentObject(std::move(parent));
}

void CBoundingRectangle2D::SetRenderOrderBase(int base)
{
    if (!m_Created)
        return;
    m_Frame->SetRenderOrder(base + kFrameRenderOrder);
    m_Fill->SetRenderOrder(base + kFillRenderOrder);
}

void CBoundingRectangle2D::AttachToScene(std::shared_ptr<IGfxScene> scene)
{
    if (m_Created) {
        if (const std::shared_ptr<IGfxScene> previous = m_Scene.lock()) {
            previous->RemoveObject(m_Frame);
            previous->RemoveObject(m_Fill);
        }
        if (scene) {
            scene->AddObject(m_Frame);
            scene->AddObject(m_Fill);
        }
    }
    m_Scene = scene;
}

void CBoundingRectangle2D::SetSize(float width, float height)
{
    m_Width = width;
    m_Height = height;
    Rebuild();
}

void CBoundingRectangle2D::SetFillShown(bool shown)
{
    m_FillShown = shown;
    UpdateVisibility();
}

void CBoundingRectangle2D::SetParentObject(std::shared_ptr<IGfxObject> parent)
{
    if (!m_Created)
        return;
    m_Frame->SetParent(parent);
    m_Fill->SetParent(parent);
}

void CBoundingRectangle2D::UpdateVisibility()
{
    if (!m_Created)
        return;
    m_Frame->SetVisible(m_Visible);
    m_Fill->SetVisible(m_Visible && m_FillShown);
}

void CBoundingRectangle2D::Rebuild()
{
    if (!m_Created)
        return;
    if (m_Built) {
        m_Frame->BeginUpdate();
        m_Fill->BeginUpdate();
    } else {
        m_Frame->Begin(kLines);
        m_Fill->Begin(kTriangles);
    }
    const float x = m_Position.x;
    const float y = m_Position.y;
    const float w = m_Width;
    const float h = m_Height;
    // The frame runs one pixel outside the left and top edges and on the
    // right and bottom ones; the fill covers the rectangle.
    const vec2 frame[] = {{x - 1, y - 1}, {x + w, y - 1}, {x + w, y + h}, {x - 1, y + h}};
    const vec2 fill[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    color fillColor = m_Color;
    fillColor.a *= kFillAlpha;
    for (const vec2& corner : frame) {
        m_Frame->AddVertex(corner.x, corner.y);
        m_Frame->AddColor(m_Color);
    }
    for (const vec2& corner : fill) {
        m_Fill->AddVertex(corner.x, corner.y);
        m_Fill->AddColor(fillColor);
    }
    for (uint16_t i = 0; i < 4; ++i) {
        m_Frame->AddIndex(i);
        m_Frame->AddIndex(static_cast<uint16_t>((i + 1) % 4));
    }
    m_Fill->AddQuad(0, 1, 2, 3);
    if (m_Built) {
        m_Frame->EndUpdate();
        m_Fill->EndUpdate();
    } else {
        m_Frame->End();
        m_Fill->End();
        m_Built = true;
    }
}

} // namespace Kelvo
