// The text drawable: one line of UTF-8 text in a font resource, a quad per
// character on a single baseline (no breaking, wrapping or kerning), grouped
// by glyph page and drawn with alpha blending, optionally with the font's
// drop shadow and snapped to whole pixels.
#pragma once

#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxObject2D.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/TextGeometry.h"
#include "graphics/interface/IGfxFont.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxFont;

class CGfxText2D : public CGfxObject2D, public virtual IGfxText2D
{
public:
    CGfxText2D() = default;
    ~CGfxText2D() override;

    const std::string& GetText() override { return m_Text; }
    bool SetText(const std::string& text) override;
    const std::string& GetFontName() override { return m_FontName; }
    bool SetFont(const std::string& name) override;
    float GetTextWidth() override;
    float GetFontHeight() override;
    bool SetTextFlag(bool snap) override;
    bool GetTextFlag() override { return m_Snap; }
    std::shared_ptr<IGfxFont> GetFont() override;
    float GetFontAscent() override;
    float GetFontDescent() override;
    float GetFontHeight2() override { return GetFontHeight(); }
    float GetFontLineSpacing() override;
    float GetTextHeight() override;
    float GetTextBaseline() override;
    float GetTextVisibleHeight() override;

    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    bool OnRendererSwitched() override;

    // Glyph quads the blocks are sized for; 0 without a font.
    std::int32_t GlyphCapacity();
    // The matrix the line is drawn with.
    matrix4 ComputeTextWorldMatrix(IRenderer& renderer);
    const std::vector<SGlyphRun>& GetRuns() const { return m_Runs; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }
    const CGfxIndexBlock& GetIndexBlock() const { return m_Indices; }
    bool IsLayoutDirty() const { return m_LayoutDirty; }
    bool HasBoundFont() const { return m_Font != nullptr; }

protected:
    bool SetColorImpl(const color& tint) override;

private:
    // In pixels of the font's size; the lowest glyph bottom is zero or negative.
    struct SMeasures
    {
        float m_Width = 0.0f;
        float m_Height = 0.0f;
        float m_Lowest = 0.0f;
    };

    // Measured again first while the layout is dirty and a font is there.
    const SMeasures& GetMeasures();
    // A metric of the font; 0 without one.
    float FontValue(std::int32_t (IGfxFont::*metric)());
    // The font drawing and measuring use, as its resource class.
    std::shared_ptr<CGfxFont> GetGlyphFont();
    std::shared_ptr<CGfxFont> FindFontOfName() const;
    void MarkBlocksDirty();
    bool UpdateTextMetrics();
    bool BuildGlyphVertices();
    bool BuildGlyphIndices();

    std::string m_Text;
    std::string m_FontName = "Default";
    SMeasures m_Measures;
    bool m_LayoutDirty = false;
    bool m_Snap = true;
    std::vector<SGlyphRun> m_Runs;
    CGfxVertexBlock m_Vertices;
    CGfxIndexBlock m_Indices;
    // A user handle: the font's glyph pages live while it is bound.
    std::shared_ptr<CGfxFont> m_Font;
};

} // namespace Kelvo
