#include "graphics/GfxImage2D.h"

#include "graphics/GfxAnimatedElement.h"
#include "graphics/GfxAnimatedElementFactory.h"
#include "graphics/GfxImage.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <algorithm>

namespace Kelvo {

CGfxImage2D::CGfxImage2D() = default;

CGfxImage2D::~CGfxImage2D()
{
    m_Element.reset();
    m_Vertices.Free();
}

bool CGfxImage2D::SetImage(const std::string& fileName)
{
    m_ImageName = fileName;
    m_Element = CreateAnimatedElement(fileName);
    if (m_Element) {
        m_Element->SetColor(GetColor());
        HandTexRectToElement();
    }
    RefreshResources();
    m_Vertices.SetDirty();
    return false;
}

void CGfxImage2D::HandTexRectToElement()
{
    const vec2& a = m_Corners[0];
    const vec2& b = m_Corners[3];
    m_Element->SetTexRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool CGfxImage2D::SetTexCoords(const vec2& topLeft, const vec2& topRight, const vec2& bottomLeft,
                               const vec2& bottomRight)
{
    m_Corners = {topLeft, topRight, bottomLeft, bottomRight};
    if (m_Element)
        HandTexRectToElement();
    m_Vertices.SetDirty();
    return true;
}

bool CGfxImage2D::SetTexRect(float left, float top, float right, float bottom)
{
    if (m_Element)
        m_Element->SetTexRect(left, top, right, bottom);
    m_Corners = {vec2(left, top), vec2(right, top), vec2(left, bottom), vec2(right, bottom)};
    m_Vertices.SetDirty();
    return true;
}

bool CGfxImage2D::SetTextureWrapped(bool wrapped)
{
    m_Wrapped = wrapped;
    return true;
}

float CGfxImage2D::GetSourceWidth()
{
    if (m_Element)
        return static_cast<float>(m_Element->GetWidth());
    const std::shared_ptr<IGfxImage> image = GetImage();
    return image ? static_cast<float>(image->GetWidth()) : 0.0f;
}

float CGfxImage2D::GetSourceHeight()
{
    if (m_Element)
        return static_cast<float>(m_Element->GetHeight());
    const std::shared_ptr<IGfxImage> image = GetImage();
    return image ? static_cast<float>(image->GetHeight()) : 0.0f;
}

bool CGfxImage2D::SetScale(float x, float y)
{
    m_ScaleX = x;
    m_ScaleY = y;
    return true;
}

bool CGfxImage2D::HasContent()
{
    return m_Element || GetImage() != nullptr;
}

std::shared_ptr<IGfxImage> CGfxImage2D::GetImage()
{
    if (m_Image)
        return m_Image;
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    return facade ? facade->GetImage(m_ImageName) : nullptr;
}

bool CGfxImage2D::SetColorImpl(const color& tint)
{
    if (m_Element)
        m_Element->SetColor(tint);
    m_Vertices.SetDirty();
    return CGfxObject2D::SetColorImpl(tint);
}

void CGfxImage2D::UpdateImpl(float seconds)
{
    if (m_Element)
        m_Element->Tick(seconds);
}

bool CGfxImage2D::SetSourceResourceImpl(std::shared_ptr<IGfxResource> resource)
{
    return m_Element && m_Element->SetSourceResource(std::move(resource));
}

bool CGfxImage2D::PrepareRender(const std::shared_ptr<IRenderer>& renderer)
{
    if (m_Element)
        m_Element->DoPrepareRender(renderer);
    else if (m_Vertices.IsDirty())
        BuildVertices();
    return true;
}

bool CGfxImage2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (!renderer || (!m_Vertices.IsValid() && !m_Element))
        return false;
    IRenderer& r = *renderer;
    SGfx2DRenderStates saved;
    saved.Save(r);

    matrix4 scale;
    scale.m[0][0] = m_ScaleX;
    scale.m[1][1] = m_ScaleY;
    r.SetWorldTransform(scale * GetWorldTransform());
    r.EnableZBuffer(false);
    ApplyBlendMode(r);
    if (m_Wrapped) {
        for (std::uint8_t stage = 0; stage < 2; ++stage) {
            r.SetTextureWrapU(stage, TextureWrap::Repeat);
            r.SetTextureWrapV(stage, TextureWrap::Repeat);
        }
    }
    if (m_Element) {
        m_Element->DoRender(renderer);
    } else {
        // A device reset inside this frame's first BeginScene gave the block
        // back and took a new one after the frame's preparation.
        if (m_Vertices.IsDirty())
            BuildVertices();
        BindImageStages(r, m_Image.get());
        r.SetVertexBuffer(m_Vertices.GetBuffer());
        r.Render(PrimitiveType::TriangleList, static_cast<std::uint32_t>(m_Vertices.GetFirst()), 2);
    }

    saved.Restore(r);
    return true;
}

bool CGfxImage2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    RefreshResources();
    return true;
}

bool CGfxImage2D::OnDeactivate()
{
    CGfxObject2D::OnDeactivate();
    RefreshResources();
    return true;
}

void CGfxImage2D::OnDeviceLost()
{
    if (m_Element)
        m_Element->OnDeviceLost();
    m_Vertices.Free();
}

void CGfxImage2D::OnDeviceRestored()
{
    if (m_Element)
        m_Element->OnDeviceRestored();
    RefreshResources();
}

bool CGfxImage2D::OnRendererSwitched()
{
    BuildVertices();
    return true;
}

void CGfxImage2D::RefreshResources()
{
    if (!IsActive()) {
        if (m_Element)
            m_Element->Deactivate();
        m_Vertices.Free();
        m_Image.reset();
        return;
    }
    if (m_Element) {
        // The element draws with its own texture and geometry.
        m_Vertices.Free();
        m_Image.reset();
        m_Element->Activate();
        return;
    }
    if (CGfxVertexBufferManager::GetInstance() && !m_Vertices.IsValid()) {
        m_Vertices.Allocate(kVertexFormat, kVertexCount);
        m_Vertices.SetDirty();
    }
    if (const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance())
        m_Image = facade->FindImage(m_ImageName);
}

std::array<SGfxImageVertex, 6> MakeImageQuad(float x0, float y0, float x1, float y1, std::uint32_t colour,
                                             const std::array<vec2, 4>& uv)
{
    enum { TopLeft, TopRight, BottomLeft, BottomRight };
    const auto at = [&](float x, float y, int corner) {
        return SGfxImageVertex{x, y, 0.0f, colour, uv[std::size_t(corner)].x, uv[std::size_t(corner)].y};
    };
    return {at(x0, y0, TopLeft),  at(x1, y0, TopRight),    at(x0, y1, BottomLeft),
            at(x1, y0, TopRight), at(x1, y1, BottomRight), at(x0, y1, BottomLeft)};
}

std::array<SGfxImageVertex, CGfxImage2D::kVertexCount> CGfxImage2D::MakeVertices()
{
    std::array<vec2, 4> uv = m_Corners;
    if (m_Image)
        m_Image->MapTexCoordsArray(uv.data(), static_cast<std::uint32_t>(uv.size()));
    return MakeImageQuad(0.0f, 0.0f, 1.0f, 1.0f, GetColor().ToARGB(), uv);
}

void CGfxImage2D::BuildVertices()
{
    if (!m_Vertices.IsValid())
        return;
    const std::array<SGfxImageVertex, kVertexCount> vertices = MakeVertices();
    m_Vertices.Write(0, kVertexCount, vertices.data());
    m_Vertices.ClearDirty();
}

} // namespace Kelvo
