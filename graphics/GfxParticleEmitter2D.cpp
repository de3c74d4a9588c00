#include "graphics/GfxParticleEmitter2D.h"

#include "graphics/GfxImage.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxImage.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {
namespace {

// One scratch array for every emitter: steady drawing allocates nothing.
std::vector<SGfxImageVertex>& VertexScratch()
{
    static std::vector<SGfxImageVertex> s_Vertices;
    return s_Vertices;
}

std::vector<std::uint16_t>& IndexScratch()
{
    static std::vector<std::uint16_t> s_Indices;
    return s_Indices;
}

std::shared_ptr<CGfxImage> FindFacadeImage(const std::string& name)
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    return facade ? facade->FindImage(name) : nullptr;
}

} // namespace

std::int32_t GetParticleCapacity(std::size_t count)
{
    const std::size_t steps = std::min<std::size_t>(count, kMaxParticleQuads) / kParticleCapacityStep + 1;
    return std::min<std::int32_t>(static_cast<std::int32_t>(steps) * kParticleCapacityStep, kMaxParticleQuads);
}

void BuildParticleVertices(const SGfxParticle2D* particles, std::size_t count, const color& tint, IGfxImage* image,
                           SGfxImageVertex* vertices)
{
    for (std::size_t i = 0; i < count; ++i) {
        const SGfxParticle2D& p = particles[i];
        const float c = std::cos(p.angle);
        const float s = std::sin(p.angle);
        const float w = p.width / 2.0f;
        const float h = p.height / 2.0f;
        const std::uint32_t diffuse = (color(p.red, p.green, p.blue, p.alpha) * tint).ToARGB();
        vec2 corners[4] = {{p.left, p.top}, {p.right, p.top}, {p.left, p.bottom}, {p.right, p.bottom}};
        if (image) {
            for (vec2& corner : corners) {
                const vec2 own = corner;
                image->MapTexCoords(corner, own);
            }
        }
        const vec2 positions[4] = {{p.x - w * c + h * s, p.y - w * s - h * c},
                                   {p.x + w * c + h * s, p.y + w * s - h * c},
                                   {p.x - w * c - h * s, p.y - w * s + h * c},
                                   {p.x + w * c - h * s, p.y + w * s + h * c}};
        SGfxImageVertex* quad = vertices + i * 4;
        for (int k = 0; k < 4; ++k)
            quad[k] = {positions[k].x, positions[k].y, 0.0f, diffuse, corners[k].x, corners[k].y};
    }
}

void BuildQuadIndices(std::int32_t quads, std::vector<std::uint16_t>& indices)
{
    static constexpr std::uint16_t kCorners[6] = {0, 1, 2, 1, 3, 2};
    indices.clear();
    indices.reserve(static_cast<std::size_t>(std::max(quads, 0)) * 6);
    for (std::int32_t q = 0; q < quads; ++q)
        for (const std::uint16_t corner : kCorners)
            indices.push_back(static_cast<std::uint16_t>(4 * q + corner));
}


CGfxParticleEmitter2D::~CGfxParticleEmitter2D()
{
    m_Vertices.Free();
    m_Indices.Free();
}

bool CGfxParticleEmitter2D::SetTexture(const std::string& fileName)
{
    m_TextureName = fileName;
    m_Vertices.SetDirty();
    if (IsActive())
        m_Texture = FindFacadeImage(m_TextureName);
    return true;
}

bool CGfxParticleEmitter2D::SetParticles(const std::vector<SGfxParticle2D>& particles)
{
    m_Particles = particles;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxParticleEmitter2D::SetColorImpl(const color& tint)
{
    CGfxObject2D::SetColorImpl(tint);
    m_Vertices.SetDirty();
    return true;
}

bool CGfxParticleEmitter2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    if (GetGfxLowLevelRenderer())
        AllocateBlocks(GetParticleCapacity(m_Particles.size()));
    if (CGfxRenderer::GetInstance())
        m_Texture = FindFacadeImage(m_TextureName);
    m_Vertices.SetDirty();
    m_Indices.SetDirty();
    return true;
}

bool CGfxParticleEmitter2D::OnDeactivate()
{
    CGfxObject2D::OnDeactivate();
    m_Vertices.Free();
    m_Indices.Free();
    m_Texture.reset();
    return true;
}

bool CGfxParticleEmitter2D::OnRendererSwitched()
{
    m_Vertices.Free();
    m_Vertices.SetDirty();
    return true;
}

void CGfxParticleEmitter2D::AllocateBlocks(std::int32_t capacity)
{
    m_Vertices.Allocate(CGfxImage2D::kVertexFormat, 4 * capacity);
    m_Indices.Allocate(6 * capacity, false);
}

bool CGfxParticleEmitter2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    if (m_Particles.empty())
        return true;
    if (m_Vertices.IsDirty())
        RebuildVertices();
    if (m_Indices.IsDirty())
        RebuildIndices();
    return true;
}

bool CGfxParticleEmitter2D::RebuildVertices()
{
    const std::int32_t current = m_Vertices.IsValid() ? m_Vertices.GetCount() / 4 : 0;
    const std::int32_t needed = GetParticleCapacity(m_Particles.size());
    if (current != needed) {
        AllocateBlocks(needed);
        m_Indices.SetDirty();
    }
    if (!m_Vertices.IsValid())
        return false;

    const std::size_t count = std::min<std::size_t>(m_Particles.size(), std::size_t(m_Vertices.GetCount() / 4));
    std::vector<SGfxImageVertex>& vertices = VertexScratch();
    vertices.resize(count * 4);
    BuildParticleVertices(m_Particles.data(), count, GetColor(), m_Texture.get(), vertices.data());
    if (!m_Vertices.Write(0, static_cast<std::int32_t>(vertices.size()), vertices.data()))
        return false;
    m_Vertices.ClearDirty();
    return true;
}

bool CGfxParticleEmitter2D::RebuildIndices()
{
    if (!m_Indices.IsValid())
        return false;
    std::vector<std::uint16_t>& indices = IndexScratch();
    BuildQuadIndices(m_Indices.GetCount() / 6, indices);
    if (!m_Indices.Write(0, static_cast<std::int32_t>(indices.size()), indices.data()))
        return false;
    m_Indices.ClearDirty();
    return true;
}

std::size_t CGfxParticleEmitter2D::GetDrawnCount() const
{
    const auto room = std::size_t(std::min(m_Vertices.GetCount() / 4, m_Indices.GetCount() / 6));
    return std::min(m_Particles.size(), room);
}

bool CGfxParticleEmitter2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (m_Particles.empty())
        return true;
    if (!renderer || !m_Vertices.IsValid() || !m_Indices.IsValid())
        return false;

    SGfx2DRenderStates saved;
    saved.Save(*renderer);
    renderer->SetWorldTransform(GetWorldTransform());
    renderer->EnableZBuffer(false);
    ApplyBlendMode(*renderer);
    BindImageStages(*renderer, m_Texture.get());
    renderer->SetVertexBuffer(m_Vertices.GetBuffer());
    renderer->SetIndexBuffer(m_Indices.GetBuffer());
    renderer->RenderIndexed(PrimitiveType::TriangleList, std::uint32_t(m_Vertices.GetFirst()),
                            std::uint32_t(m_Vertices.GetCount()), std::uint32_t(m_Indices.GetFirst()),
                            std::uint32_t(2 * GetDrawnCount()));
    saved.Restore(*renderer);
    return true;
}

} // namespace Kelvo
