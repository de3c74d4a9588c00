#include "graphics/GfxWideImage2D.h"

#include "core/base/MathTypes.h"
#include "graphics/GfxImage.h"
#include "graphics/GfxImageServices.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxImage.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <algorithm>
#include <string>

namespace Kelvo {

void BuildWidePartVertices(const AtlasRect& rect, IGfxImage* image, std::uint32_t diffuse,
                           SGfxImageVertex (&vertices)[6])
{
    const auto [left, top, right, bottom] = rect;
    vec2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    if (image) {
        for (vec2& corner : corners) {
            const vec2 own = corner;
            image->MapTexCoords(corner, own);
        }
    }
    const vec2 positions[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    static constexpr int kCorners[6] = {0, 1, 2, 1, 3, 2};
    for (int k = 0; k < 6; ++k) {
        const int c = kCorners[k];
        vertices[k] = {positions[c].x, positions[c].y, 0.0f, diffuse, corners[c].x, corners[c].y};
    }
}

CGfxWideImage2D::~CGfxWideImage2D()
{
    m_Vertices.Free();
}

bool CGfxWideImage2D::SetImage(const std::string& name)
{
    m_ImageName = name;
    RefreshResources();
    m_Vertices.SetDirty();
    return false;
}

bool CGfxWideImage2D::SetSize(float x, float y)
{
    m_SizeX = x;
    m_SizeY = y;
    return true;
}

bool CGfxWideImage2D::SetColorImpl(const color& tint)
{
    m_Vertices.SetDirty();
    return CGfxObject2D::SetColorImpl(tint);
}

bool CGfxWideImage2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    RefreshResources();
    return true;
}

bool CGfxWideImage2D::OnDeactivate()
{
    CGfxObject2D::OnDeactivate();
    RefreshResources();
    return true;
}

void CGfxWideImage2D::OnDeviceLost()
{
    m_Vertices.Free();
}

void CGfxWideImage2D::OnDeviceRestored()
{
    RefreshResources();
}

bool CGfxWideImage2D::OnRendererSwitched()
{
    BuildVertices();
    return true;
}

void CGfxWideImage2D::RefreshResources()
{
    if (!IsActive()) {
        m_Vertices.Free();
        for (std::shared_ptr<CGfxImage>& image : m_PartImages)
            image.reset();
        m_NaturalWidth = 0;
        m_NaturalHeight = 0;
        m_ThreePart = false;
        return;
    }

    int partCount = 0;
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    if (facade) {
        const std::shared_ptr<IMeskAtlasManager> atlas = GetImageAtlasManager();
        const int kind = atlas ? atlas->GetImageKind(m_ImageName) : 0;
        if (kind == 1 || kind == 3) {
            m_ThreePart = kind == 3;
            std::string names[kPartCount];
            int width = int(m_NaturalWidth);
            int height = int(m_NaturalHeight);
            const bool found = atlas->GetImagePart(m_ImageName, kind, names, m_PartRects, width, height);
            m_NaturalWidth = std::uint32_t(std::max(width, 0));
            m_NaturalHeight = std::uint32_t(std::max(height, 0));
            if (!found) {
                // The block may have been sized for another part count.
                m_Vertices.Free();
                return;
            }
            for (int part = 0; part < kind; ++part)
                m_PartImages[part] = facade->FindImage(names[part]);
            partCount = kind;
        } else {
            m_ThreePart = false;
            m_PartImages[kLeftEnd] = facade->FindImage(m_ImageName);
            if (const std::shared_ptr<CGfxImage>& image = m_PartImages[kLeftEnd]) {
                m_NaturalWidth = image->GetWidth();
                m_NaturalHeight = image->GetHeight();
                m_PartRects[kLeftEnd] = {0.0f, 0.0f, float(m_NaturalWidth), float(m_NaturalHeight)};
            }
            partCount = 1;
        }
    }
    if (partCount == 0) {
        m_Vertices.Free();
        return;
    }
    if (CGfxVertexBufferManager::GetInstance()) {
        m_Vertices.Allocate(CGfxImage2D::kVertexFormat, 6 * partCount);
        m_Vertices.SetDirty();
    }
}

void CGfxWideImage2D::BuildVertices()
{
    if (!m_Vertices.IsValid())
        return;
    const std::uint32_t diffuse = GetColor().ToARGB();
    SGfxImageVertex vertices[kPartCount][6];
    const int parts = GetPartCount();
    for (int part = 0; part < parts; ++part)
        BuildWidePartVertices(m_PartRects[part], m_PartImages[part].get(), diffuse, vertices[part]);
    if (m_Vertices.Write(0, 6 * parts, vertices))
        m_Vertices.ClearDirty();
}

bool CGfxWideImage2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    if (m_Vertices.IsDirty())
        BuildVertices();
    return true;
}

bool CGfxWideImage2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (!renderer || !m_Vertices.IsValid() || m_NaturalWidth == 0 || m_NaturalHeight == 0)
        return false;

    // A device reset inside this frame's first BeginScene gave the block back
    // and took a new one after the frame's preparation.
    if (m_Vertices.IsDirty())
        BuildVertices();
    SGfx2DRenderStates saved;
    saved.Save(*renderer);
    matrix4 scale;
    scale.m[0][0] = m_SizeX / float(m_NaturalWidth);
    scale.m[1][1] = m_SizeY / float(m_NaturalHeight);
    renderer->SetWorldTransform(scale * GetWorldTransform());
    renderer->EnableZBuffer(false);
    ApplyBlendMode(*renderer);
    renderer->SetVertexBuffer(m_Vertices.GetBuffer());
    const int parts = std::min(GetPartCount(), m_Vertices.GetCount() / 6);
    for (int part = 0; part < parts; ++part) {
        // Stage 1 stays as the part before left it when this part has no mask.
        BindImageStages(*renderer, m_PartImages[part].get());
        renderer->Render(PrimitiveType::TriangleList, std::uint32_t(m_Vertices.GetFirst() + 6 * part), 2);
    }
    saved.Restore(*renderer);
    return true;
}

} // namespace Kelvo
