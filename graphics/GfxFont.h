// A font resource: a named font description at its display size, on the
// glyph set it shares with every font of the same face and generation size.
// The glyph pages' textures exist while the font has users.
#pragma once

#include "graphics/FontMetrics.h"
#include "graphics/GfxResource.h"
#include "graphics/GlyphInfo.h"
#include "graphics/interface/IGfxFont.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CGfxFontInstance;
class CGfxFontManager;
class ITexture;
struct SFontDescription;

class CGfxFont : public CGfxResource, public IGfxFont
{
public:
    CGfxFont() = default;
    ~CGfxFont() override;

    // A font on the glyph set, its metrics from the description; the manager
    // is where a reload gets the glyph set afresh.
    static std::shared_ptr<CGfxFont> Build(const std::string& name, std::shared_ptr<CGfxFontInstance> glyphs,
                                           const SFontDescription& description,
                                           std::weak_ptr<CGfxFontManager> manager);

    std::int32_t GetSize() override { return m_Metrics.m_Size; }
    std::int32_t GetGenerationSize() override { return m_Metrics.m_GenerationSize; }
    std::int32_t GetAscent() override { return m_Metrics.m_Ascent; }
    std::int32_t GetDescent() override { return m_Metrics.m_Descent; }
    std::int32_t GetLineSpacing() override { return m_Metrics.m_LineSpacing; }
    std::int32_t GetHeight() override { return m_Metrics.m_Ascent - m_Metrics.m_Descent; }
    std::int32_t GetMetricA() override { return m_Metrics.m_GlyphTop; }
    std::int32_t GetMetricB() override { return m_Metrics.m_GlyphBottom; }
    std::int32_t GetMetricSpan() override { return m_Metrics.m_GlyphTop - m_Metrics.m_GlyphBottom; }
    bool HasShadow() override { return m_Metrics.m_Shadow; }
    const vec2& GetShadowOffset() override { return m_Metrics.m_ShadowOffset; }
    const color& GetShadowColor() override { return m_Metrics.m_ShadowColor; }
    void GetCharAdvances(const std::string& text, std::int32_t count, float* positions, float* advances) override;
    float GetTextWidth(const std::string& text, float* top, float* bottom) override;
    float MeasureText(std::int32_t count, const std::string& text, float* top, float* bottom) override;
    void Reload() override;

    // The first user makes the glyph pages, the last one drops them.
    void Load() override;
    void Unload() override;
    // After a back-end switch: pages again only for a font in use.
    void Restore() override;
    // Reloads when the description changed in what the glyph set depends on.
    void Refresh() override;
    virtual void RefreshMetrics();

    const SGlyphInfo& GetGlyph(std::uint32_t code) const;
    std::int32_t GetPageCount() const;
    // The facade's placeholder for an index outside the pages.
    std::shared_ptr<ITexture> GetPageTexture(std::int32_t index) const;
    std::int16_t GetGlyphSetAscent() const;
    // The shadow colour with its alpha times opacity, as 0xAARRGGBB.
    std::uint32_t GetShadowColorPacked(float opacity) const;
    float GetScale() const { return m_Metrics.GetScale(); }

    const std::string& GetName() const { return m_Name; }
    const std::shared_ptr<CGfxFontInstance>& GetGlyphSet() const { return m_GlyphSet; }
    bool HasPages() const { return m_PageHandle != nullptr; }

private:
    // False when the description is gone.
    bool IsDescriptionChanged() const;

    std::shared_ptr<CGfxFontInstance> m_GlyphSet;
    std::shared_ptr<CGfxFontInstance> m_PageHandle;
    SFontMetrics m_Metrics;
    std::string m_Name;
    std::weak_ptr<CGfxFontManager> m_Manager;
};

} // namespace Kelvo
