#include "graphics/GfxDebugOverlay.h"

#include "core/base/MatrixMath.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "newrenderer/Source/LowLevel/RendererEnums.h"

namespace Kelvo {

namespace {

constexpr auto kTriangleList = static_cast<std::int32_t>(PrimitiveType::TriangleList);
constexpr auto kLineList = static_cast<std::int32_t>(PrimitiveType::LineList);
// Blend mode 1 keeps the renderer's alpha blending; 0 copies the colour.
constexpr std::int32_t kBlendAlpha = 1;
constexpr std::int32_t kBlendOpaque = 0;

} // namespace

CGfxDebugOverlay::SText* CGfxDebugOverlay::TakeText(const std::string& text, const color& colour)
{
    const std::shared_ptr<IGfxScene2D> scene = m_Renderer.GetDefaultScene();
    if (m_UsedTexts >= kMaxTexts || !scene)
        return nullptr;
    if (static_cast<std::size_t>(m_UsedTexts) == m_Texts.size()) {
        std::shared_ptr<IGfxText2D> drawable = m_Renderer.CreateText2D();
        if (!drawable)
            return nullptr;
        m_Texts.push_back({kDefaultPosition, kDefaultPosition, drawable});
        scene->AddObject(drawable);
        drawable->SetRenderOrder(kTextRenderOrder);
        drawable->SetLayer(kTextLayer);
        drawable->Activate();
    }
    SText& entry = m_Texts[static_cast<std::size_t>(m_UsedTexts++)];
    entry.m_Text->SetColor(colour);
    entry.m_Text->SetText(text);
    entry.m_Text->SetVisible(true);
    return &entry;
}

void CGfxDebugOverlay::DrawTextAt(const std::string& text, const color& colour, std::uint16_t x, std::uint16_t y)
{
    SText* entry = TakeText(text, colour);
    if (!entry)
        return;
    entry->m_X = x;
    entry->m_Y = y;
    if (x != kDefaultPosition || y != kDefaultPosition)
        entry->m_Text->SetTransform(CreateTranslationMatrix(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

void CGfxDebugOverlay::DrawTextCentered(const vec2& position, const std::string& text, const color& colour)
{
    SText* entry = TakeText(text, colour);
    if (!entry)
        return;
    IGfxText2D& drawable = *entry->m_Text;
    // Any position but the default one keeps the column layout away.
    entry->m_X = 0;
    entry->m_Y = 0;
    drawable.SetTransform(CreateTranslationMatrix(position.x - 0.5f * drawable.GetTextWidth(),
                                                  position.y - 0.5f * drawable.GetFontLineSpacing(), 0.0f));
}

void CGfxDebugOverlay::DrawLine(const vec2& from, const vec2& to, const color& colour)
{
    m_Lines.push_back({from, to, colour});
}

void CGfxDebugOverlay::ClearLines()
{
    m_Lines.clear();
    m_UsedTexts = 0;
}

void CGfxDebugOverlay::LayoutTexts()
{
    float y = kColumnStart;
    for (std::size_t i = 0; i < m_Texts.size(); ++i) {
        SText& entry = m_Texts[i];
        if (i >= static_cast<std::size_t>(m_UsedTexts)) {
            entry.m_Text->SetVisible(false);
            continue;
        }
        if (entry.m_X != kDefaultPosition || entry.m_Y != kDefaultPosition)
            continue;
        entry.m_Text->SetTransform(CreateTranslationMatrix(kColumnStart, y, 0.0f));
        y += entry.m_Text->GetFontHeight();
    }
    m_UsedTexts = 0;
}

void CGfxDebugOverlay::UpdateLines()
{
    if (m_Lines.empty()) {
        if (m_LineMesh)
            m_LineMesh->SetVisible(false);
        return;
    }
    if (!m_LineMesh)
        BuildLineMesh();
    if (m_LineMesh) {
        IGfxCustom2D& mesh = *m_LineMesh;
        mesh.SetVisible(true);
        mesh.Begin(kLineList);
        std::int32_t first = 0;
        for (const SLine& line : m_Lines) {
            mesh.AddVertexPoint(line.m_From);
            mesh.AddVertexPoint(line.m_To);
            mesh.AddColor(line.m_Color);
            mesh.AddColor(line.m_Color);
            mesh.AddIndex(first);
            mesh.AddIndex(first + 1);
            first += 2;
        }
        mesh.End();
    }
    m_Lines.clear();
}

void CGfxDebugOverlay::BuildLineMesh()
{
    const std::shared_ptr<IGfxScene2D> scene = m_Renderer.GetDefaultScene();
    m_LineMesh = m_Renderer.CreateCustom2D();
    if (!m_LineMesh)
        return;
    m_LineMesh->SetRenderOrder(kLineRenderOrder);
    m_LineMesh->SetBlendMode(kBlendAlpha);
    m_LineMesh->Activate();
    m_LineMesh->SetDrawFlagA(false);
    if (scene)
        scene->AddObject(m_LineMesh);
}

void CGfxDebugOverlay::ShowGreyStrip(bool show)
{
    if (show && !m_GreyStrip)
        BuildGreyStrip();
    if (m_GreyStrip)
        m_GreyStrip->SetVisible(show);
}

void CGfxDebugOverlay::BuildGreyStrip()
{
    m_GreyStrip = m_Renderer.CreateCustom2D();
    if (!m_GreyStrip)
        return;
    IGfxCustom2D& strip = *m_GreyStrip;
    strip.Begin(kTriangleList);
    float grey = 1.0f;
    for (std::int32_t k = 0; k < kGreySwatches; ++k) {
        const float left = kSwatchWidth * static_cast<float>(k);
        const float right = left + kSwatchWidth;
        for (const vec2& corner : {vec2(left, 0.0f), vec2(right, 0.0f), vec2(left, kSwatchHeight),
                                   vec2(right, kSwatchHeight)}) {
            strip.AddVertexPoint(corner);
            strip.AddColor(color(grey, grey, grey, 1.0f));
        }
        const std::int32_t i = 4 * k + 1;
        strip.AddTriangle(i - 1, i, i + 1);
        strip.AddTriangle(i + 1, i, i + 2);
        grey *= kGreyStep;
    }
    strip.End();
    strip.SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
    strip.SetBlendMode(kBlendOpaque);
    strip.Activate();
    strip.SetDrawFlagA(false);
    strip.SetVisible(false);
    if (const std::shared_ptr<IGfxScene2D> scene = m_Renderer.GetDefaultScene())
        scene->AddObject(m_GreyStrip);
}

void CGfxDebugOverlay::Release()
{
    m_Texts.clear();
    m_UsedTexts = 0;
    m_Lines.clear();
    m_LineMesh.reset();
    m_GreyStrip.reset();
}

} // namespace Kelvo
