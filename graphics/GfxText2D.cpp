#include "graphics/GfxText2D.h"

#include "graphics/GfxFont.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {

static_assert(sizeof(SGlyphVertex) == 24, "vertex format 21 is 24 bytes");

CGfxText2D::~CGfxText2D() = default;

std::shared_ptr<CGfxFont> CGfxText2D::FindFontOfName() const
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    return facade ? facade->FindFont(m_FontName) : nullptr;
}

void CGfxText2D::MarkBlocksDirty()
{
    m_Vertices.SetDirty();
    m_Indices.SetDirty();
}

bool CGfxText2D::SetText(const std::string& text)
{
    if (text == m_Text)
        return true;
    m_Text = text;
    m_LayoutDirty = true;
    MarkBlocksDirty();
    return true;
}

bool CGfxText2D::SetFont(const std::string& name)
{
    if (name == m_FontName)
        return true;
    m_FontName = name;
    // An inactive text lets the old font go, so that activation binds the
    // font of the new name; until then it measures with that font too.
    m_Font = IsActive() ? FindFontOfName() : nullptr;
    m_LayoutDirty = true;
    MarkBlocksDirty();
    return true;
}

bool CGfxText2D::SetTextFlag(bool snap)
{
    m_Snap = snap;
    return true;
}

bool CGfxText2D::SetColorImpl(const color& tint)
{
    if (tint == GetColorImpl())
        return true;
    CGfxObject2D::SetColorImpl(tint);
    MarkBlocksDirty();
    return true;
}

std::shared_ptr<IGfxFont> CGfxText2D::GetFont()
{
    if (m_Font)
        return std::dynamic_pointer_cast<CGfxFont>(m_Font->GetSelf());
    // Without a user handle: enough for metrics and records, not for drawing.
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    return facade ? facade->GetFont(m_FontName) : nullptr;
}

std::shared_ptr<CGfxFont> CGfxText2D::GetGlyphFont()
{
    return std::dynamic_pointer_cast<CGfxFont>(GetFont());
}

float CGfxText2D::FontValue(std::int32_t (IGfxFont::*metric)())
{
    const std::shared_ptr<IGfxFont> font = GetFont();
    return font ? static_cast<float>(((*font).*metric)()) : 0.0f;
}

float CGfxText2D::GetFontHeight()
{
    return FontValue(&IGfxFont::GetHeight);
}

float CGfxText2D::GetFontAscent()
{
    return FontValue(&IGfxFont::GetAscent);
}

float CGfxText2D::GetFontDescent()
{
    return FontValue(&IGfxFont::GetDescent);
}

float CGfxText2D::GetFontLineSpacing()
{
    return FontValue(&IGfxFont::GetLineSpacing);
}

bool CGfxText2D::UpdateTextMetrics()
{
    const std::shared_ptr<IGfxFont> font = GetFont();
    if (!font)
        return false;
    m_Measures.m_Width = font->GetTextWidth(m_Text, &m_Measures.m_Height, &m_Measures.m_Lowest);
    m_LayoutDirty = false;
    return true;
}

const CGfxText2D::SMeasures& CGfxText2D::GetMeasures()
{
    if (m_LayoutDirty)
        UpdateTextMetrics();
    return m_Measures;
}

float CGfxText2D::GetTextWidth()
{
    return GetMeasures().m_Width;
}

float CGfxText2D::GetTextHeight()
{
    return GetMeasures().m_Height;
}

float CGfxText2D::GetTextBaseline()
{
    return GetMeasures().m_Lowest;
}

float CGfxText2D::GetTextVisibleHeight()
{
    const SMeasures& measures = GetMeasures();
    return measures.m_Height - measures.m_Lowest;
}

std::int32_t CGfxText2D::GlyphCapacity()
{
    const std::shared_ptr<CGfxFont> font = GetGlyphFont();
    if (!font)
        return 0;
    return CTextGeometry(*font->GetGlyphSet(), m_Text, font->HasShadow()).GetCapacity();
}

bool CGfxText2D::BuildGlyphVertices()
{
    const std::shared_ptr<CGfxFont> font = GetGlyphFont();
    if (!font)
        return false;
    const CTextGeometry geometry(*font->GetGlyphSet(), m_Text, font->HasShadow());
    const std::int32_t needed = 4 * geometry.GetCapacity();
    const std::int32_t current = m_Vertices.IsValid() ? m_Vertices.GetCount() : 0;
    if (current != needed)
        m_Vertices.Allocate(CTextGeometry::kVertexFormat, needed);
    if (!m_Vertices.IsValid())
        return false;

    const color& tint = GetColorImpl();
    STextShadow shadow;
    shadow.m_Enabled = font->HasShadow();
    shadow.m_Offset = font->GetShadowOffset();
    shadow.m_Colour = font->GetShadowColorPacked(tint.a);
    const std::vector<SGlyphVertex> vertices = geometry.BuildVertices(tint.ToARGB(), shadow);
    if (!m_Vertices.Write(0, static_cast<std::int32_t>(vertices.size()), vertices.data()))
        return false;
    m_Vertices.ClearDirty();
    return true;
}

bool CGfxText2D::BuildGlyphIndices()
{
    m_Runs.clear();
    const std::shared_ptr<CGfxFont> font = GetGlyphFont();
    if (!font)
        return false;
    const CTextGeometry geometry(*font->GetGlyphSet(), m_Text, font->HasShadow());
    const std::int32_t needed = 6 * geometry.GetCapacity();
    const std::int32_t current = m_Indices.IsValid() ? m_Indices.GetCount() : 0;
    if (current != needed)
        m_Indices.Allocate(needed, false);
    if (!m_Indices.IsValid())
        return false;
    const std::vector<std::uint16_t> indices = geometry.BuildIndices(m_Runs);
    if (!m_Indices.Write(0, static_cast<std::int32_t>(indices.size()), indices.data()))
        return false;
    m_Indices.ClearDirty();
    return true;
}

bool CGfxText2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    if (m_Text.empty())
        return true;
    if (m_Vertices.IsDirty())
        BuildGlyphVertices();
    if (m_Indices.IsDirty())
        BuildGlyphIndices();
    return true;
}

matrix4 CGfxText2D::ComputeTextWorldMatrix(IRenderer& renderer)
{
    // The world matrix is shared scratch: copied before anything else runs.
    const matrix4 world = GetWorldTransform();
    const std::shared_ptr<IGfxFont> font = GetFont();
    if (!font)
        return world;
    return Kelvo::ComputeTextWorldMatrix(world, renderer.GetViewTransform(), font->GetSize(),
                                         font->GetGenerationSize(), m_Snap);
}

bool CGfxText2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (m_Text.empty())
        return true;
    if (!renderer || !m_Vertices.IsValid() || !m_Font || !m_Indices.IsValid())
        return false;
    const bool alphaTest = renderer->EnableAlphaTest(false);
    const bool alphaBlend = renderer->EnableAlphaBlend(true);
    const BlendFactor source = renderer->SetSrcBlend(BlendFactor::SrcAlpha);
    const BlendFactor destination = renderer->SetDstBlend(BlendFactor::InvSrcAlpha);
    renderer->SetWorldTransform(ComputeTextWorldMatrix(*renderer));
    renderer->SetIndexBuffer(m_Indices.GetBuffer());
    renderer->SetVertexBuffer(m_Vertices.GetBuffer());
    for (const SGlyphRun& run : m_Runs) {
        renderer->SetTexture(0, m_Font->GetPageTexture(run.m_Page));
        renderer->RenderIndexed(PrimitiveType::TriangleList, static_cast<std::uint32_t>(m_Vertices.GetFirst()),
                                static_cast<std::uint32_t>(m_Vertices.GetCount()),
                                static_cast<std::uint32_t>(m_Indices.GetFirst() + run.m_FirstIndex),
                                static_cast<std::uint32_t>(run.m_TriangleCount));
    }
    renderer->EnableAlphaTest(alphaTest);
    renderer->EnableAlphaBlend(alphaBlend);
    renderer->SetSrcBlend(source);
    renderer->SetDstBlend(destination);
    return true;
}

bool CGfxText2D::OnActivate()
{
    if (!m_Font && CGfxRenderer::GetInstance())
        m_Font = FindFontOfName();
    MarkBlocksDirty();
    return true;
}

bool CGfxText2D::OnDeactivate()
{
    m_Indices.Free();
    m_Vertices.Free();
    return true;
}

bool CGfxText2D::OnRendererSwitched()
{
    OnDeactivate();
    return OnActivate();
}

} // namespace Kelvo
