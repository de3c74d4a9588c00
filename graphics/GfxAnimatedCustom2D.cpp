#include "graphics/GfxAnimatedCustom2D.h"

#include "graphics/GfxAnimatedElement.h"
#include "graphics/GfxAnimatedElementFactory.h"
#include "graphics/GfxImage.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {

CGfxAnimatedCustom2D::~CGfxAnimatedCustom2D()
{
    m_Element.reset();
}

void CGfxAnimatedCustom2D::FindImage()
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    m_Image = facade && !m_TextureName.empty() ? facade->FindImage(m_TextureName) : nullptr;
}

bool CGfxAnimatedCustom2D::SetTexture(const std::string& fileName)
{
    m_TextureName = fileName;
    m_Mesh.SetUploadNeeded(true);
    m_Element = CreateAnimatedElement(fileName);
    if (!IsActive())
        return true;
    if (m_Element)
        m_Element->Activate();
    else
        FindImage();
    return true;
}

std::shared_ptr<CGfxImage> CGfxAnimatedCustom2D::GetCurrentImage() const
{
    return m_Element ? m_Element->GetCurrentImage() : m_Image;
}

void CGfxAnimatedCustom2D::UpdateImpl(float seconds)
{
    if (m_Element)
        m_Element->Tick(seconds);
}

bool CGfxAnimatedCustom2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    const bool frameChanged = m_Element && m_Element->IsFrameChanged();
    if (!m_Mesh.GetPositions().empty() && (m_Mesh.IsUploadNeeded() || frameChanged))
        Upload();
    return true;
}

bool CGfxAnimatedCustom2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    m_Mesh.SetUploadNeeded(true);
    if (CGfxRenderer::GetInstance())
        FindImage();
    if (m_Element)
        m_Element->Activate();
    return true;
}

bool CGfxAnimatedCustom2D::OnDeactivate()
{
    CGfxObject2D::OnDeactivate();
    if (m_Element)
        m_Element->Deactivate();
    m_Image.reset();
    m_VertexBlock.Free();
    m_IndexBlock.Free();
    return true;
}

std::vector<SGfxImageVertex> CGfxAnimatedCustom2D::MakeVertices() const
{
    if (!m_Mesh.Matches())
        return {};
    const std::vector<vec2>& positions = m_Mesh.GetPositions();
    const std::vector<color>& colors = m_Mesh.GetColors();
    const color& tint = const_cast<CGfxAnimatedCustom2D*>(this)->GetColor();
    const std::shared_ptr<CGfxImage> image = GetCurrentImage();
    // A frame cut from a larger image: the mesh's 0 to 1 spans the cut.
    const CGfxImage::SRect frame = m_Element ? m_Element->GetFrameTexRect() : CGfxImage::SRect{};
    std::vector<SGfxImageVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const vec2 uv = m_Mesh.TexCoordAt(0, i);
        vec2 mapped(frame.left + uv.x * (frame.right - frame.left), frame.top + uv.y * (frame.bottom - frame.top));
        if (image)
            image->MapTexCoords(mapped, vec2(mapped));
        vertices[i] = {positions[i].x, positions[i].y, 0.0f, (colors[i] * tint).ToARGB(), mapped.x, mapped.y};
    }
    return vertices;
}

bool CGfxAnimatedCustom2D::Upload()
{
    return m_Mesh.Upload<SGfxImageVertex>(m_VertexBlock, m_IndexBlock, kVertexFormat, [this] { return MakeVertices(); });
}

bool CGfxAnimatedCustom2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (m_Mesh.GetPositions().empty())
        return true;
    if (!renderer || !m_VertexBlock.IsValid() || !m_IndexBlock.IsValid())
        return false;
    IRenderer& r = *renderer;
    SGfx2DRenderStates saved;
    saved.Save(r);
    r.SetWorldTransform(GetWorldTransform());
    r.EnableZBuffer(false);
    ApplyBlendMode(r);
    const std::shared_ptr<CGfxImage> image = GetCurrentImage();
    BindImageStages(r, image.get());
    m_Mesh.Draw(r, m_VertexBlock, m_IndexBlock);
    saved.Restore(r);
    return true;
}

} // namespace Kelvo
