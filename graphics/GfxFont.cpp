#include "graphics/GfxFont.h"

#include "core/base/Utf8.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/GfxFontInstance.h"
#include "graphics/GfxFontManager.h"
#include "graphics/GfxImageServices.h"
#include "graphics/GfxLowLevelAccess.h"

namespace Kelvo {
namespace {

bool FindDescription(const std::string& name, SFontDescription& description)
{
    IMesk* core = GetMeskInstance();
    return core && core->GetFontDescription(name, description);
}

} // namespace

CGfxFont::~CGfxFont() = default;

std::shared_ptr<CGfxFont> CGfxFont::Build(const std::string& name, std::shared_ptr<CGfxFontInstance> glyphs,
                                          const SFontDescription& description,
                                          std::weak_ptr<CGfxFontManager> manager)
{
    auto font = std::make_shared<CGfxFont>();
    font->SetOwnerReference(font);
    font->m_Name = name;
    font->m_GlyphSet = std::move(glyphs);
    font->m_Manager = std::move(manager);
    font->m_Metrics = SFontMetrics::Build(*font->m_GlyphSet, description);
    return font;
}

void CGfxFont::GetCharAdvances(const std::string& text, std::int32_t count, float* positions, float* advances)
{
    CGlyphTextMeasure(*m_GlyphSet, GetScale())
        .GetCharAdvances(text.data(), text.data() + text.size(), count, positions, advances);
}

float CGfxFont::GetTextWidth(const std::string& text, float* top, float* bottom)
{
    return MeasureText(Utf8Length(text), text, top, bottom);
}

float CGfxFont::MeasureText(std::int32_t count, const std::string& text, float* top, float* bottom)
{
    return CGlyphTextMeasure(*m_GlyphSet, GetScale())
        .MeasureText(count, text.data(), text.data() + text.size(), top, bottom);
}

void CGfxFont::Load()
{
    if (!m_PageHandle)
        m_PageHandle = m_GlyphSet->AcquirePages(GetGfxLowLevelRenderer().get());
}

void CGfxFont::Unload()
{
    m_PageHandle.reset();
}

void CGfxFont::Restore()
{
    if (IsInUse())
        Load();
}

bool CGfxFont::IsDescriptionChanged() const
{
    SFontDescription description;
    if (!FindDescription(m_Name, description))
        return false;
    return description.m_Size != m_Metrics.m_Size || description.m_GenSize != m_Metrics.m_GenerationSize ||
           description.m_Source != m_GlyphSet->m_DescribedFace || !(description.m_ShadowColor == m_Metrics.m_ShadowColor) ||
           description.m_ShadowOffset.x != m_Metrics.m_ShadowOffset.x ||
           description.m_ShadowOffset.y != m_Metrics.m_ShadowOffset.y;
}

void CGfxFont::Refresh()
{
    if (IsDescriptionChanged())
        Reload();
}

void CGfxFont::Reload()
{
    const bool hadPages = m_PageHandle != nullptr;
    m_PageHandle.reset();
    if (const std::shared_ptr<CGfxFontManager> manager = m_Manager.lock()) {
        manager->ReleaseGlyphSet(m_GlyphSet->m_Key);
        // Built for its glyph set only; the manager does not keep it.
        if (const std::shared_ptr<CGfxFont> fresh = manager->Create(m_Name))
            m_GlyphSet = fresh->m_GlyphSet;
    }
    // A font nobody uses makes no pages: they would outlive every user.
    if (hadPages || IsInUse())
        Load();
    RefreshMetrics();
}

void CGfxFont::RefreshMetrics()
{
    SFontDescription description;
    if (FindDescription(m_Name, description))
        m_Metrics = SFontMetrics::Build(*m_GlyphSet, description);
}

const SGlyphInfo& CGfxFont::GetGlyph(std::uint32_t code) const
{
    return m_GlyphSet->GetGlyph(code);
}

std::int32_t CGfxFont::GetPageCount() const
{
    return static_cast<std::int32_t>(m_GlyphSet->GetPages().size());
}

std::shared_ptr<ITexture> CGfxFont::GetPageTexture(std::int32_t index) const
{
    return m_GlyphSet->GetPageTexture(index, GetImagePlaceholderTexture());
}

std::int16_t CGfxFont::GetGlyphSetAscent() const
{
    return m_GlyphSet->GetFaceAscender();
}

std::uint32_t CGfxFont::GetShadowColorPacked(float opacity) const
{
    color shadow = m_Metrics.m_ShadowColor;
    shadow.a *= opacity;
    return shadow.ToARGB();
}

} // namespace Kelvo
