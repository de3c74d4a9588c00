#include "graphics/GfxFontInstance.h"

#include "core/engine/interface/FontDescription.h"
#include "graphics/GlyphDescFile.h"
#include "graphics/GlyphFace.h"
#include "graphics/GlyphPacker.h"
#include "graphics/GlyphPageBuffer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"

#include <algorithm>
#include <limits>

namespace Kelvo {
namespace {

constexpr std::uint32_t kNoBreakSpace = 0x00A0;
constexpr std::uint32_t kSpace = 0x0020;

} // namespace

const std::vector<CGfxFontInstance::SSubstitution>& CGfxFontInstance::GetSubstitutions()
{
    static const std::vector<SSubstitution> table = [] {
        // Typographic quotes and dashes fall back to their plain forms.
        const std::pair<std::uint32_t, std::vector<std::uint32_t>> groups[] = {
            {0x0022, {0x201C, 0x201D, 0x201E, 0x201F, 0x2033, 0x2036}},
            {0x0027, {0x2018, 0x2019, 0x201A, 0x201B, 0x2032, 0x2035}},
            {0x002D, {0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2015}},
        };
        std::vector<SSubstitution> pairs;
        for (const auto& [replacement, missing] : groups)
            for (std::uint32_t code : missing)
                pairs.push_back({code, replacement});
        return pairs;
    }();
    return table;
}

const SGlyphInfo& CGfxFontInstance::GetGlyph(std::uint32_t code) const
{
    const auto found = m_Glyphs.find(code == kNoBreakSpace ? kSpace : code);
    return found != m_Glyphs.end() ? found->second : m_Fallback;
}

void CGfxFontInstance::TakeGlyphExtent(const SGlyphInfo& glyph)
{
    m_GlyphTop = std::max(m_GlyphTop, glyph.m_Top);
    m_GlyphBottom = std::min<std::int32_t>(m_GlyphBottom, glyph.m_Top - glyph.m_Rows);
}

void CGfxFontInstance::SetFallbackGlyph()
{
    const std::int32_t height = m_FaceAscender - m_FaceDescender;
    m_Fallback = SGlyphInfo();
    m_Fallback.m_State = GlyphState::kPlaced;
    m_Fallback.m_Width = static_cast<std::int16_t>(height / 2);
    m_Fallback.m_Rows = static_cast<std::int16_t>(height - 1);
    m_Fallback.m_Top = m_FaceAscender;
    m_Fallback.m_Advance = static_cast<std::int16_t>(m_Fallback.m_Width + 1);
    // One past the last page: it draws with the placeholder texture.
    m_Fallback.m_Page = static_cast<std::int16_t>(m_Pages.size());
    m_Fallback.m_U1 = 1.0f;
    m_Fallback.m_V1 = 1.0f;
}

bool CGfxFontInstance::ReadDescription(const std::string& key)
{
    CGlyphDescFile file;
    if (!file.Read(key + ".desc"))
        return false;
    m_GenerationSize = file.m_GenSize;
    m_FaceAscender = file.m_Ascender;
    m_FaceDescender = file.m_Descender;
    m_FaceLineHeight = file.m_LineHeight;
    for (const auto& [code, glyph] : file.m_Glyphs) {
        m_Glyphs[code] = glyph;
        TakeGlyphExtent(glyph);
    }
    // The one page's size comes from its texture once it is loaded.
    m_Pages.assign(1, SGlyphPage());
    m_Source = file.m_TextureName;
    SetFallbackGlyph();
    m_FromFile = true;
    m_Ready = true;
    return true;
}

bool CGfxFontInstance::Generate(const SFontDescription& description, const std::set<std::uint32_t>& characters,
                                IRenderer* renderer)
{
    if (characters.empty() || description.m_GenSize < 1 ||
        description.m_GenSize > std::numeric_limits<std::int16_t>::max() ||
        !CGfxFileSystem::FileExists(description.m_Source))
        return false;
    const bool nonPow2Pages = renderer && renderer->IsNonPow2Supported();
    m_Source = description.m_Source;
    CGlyphFace face;
    if (!face.Open(m_Source, description.m_GenSize))
        return false;
    m_GenerationSize = static_cast<std::int16_t>(description.m_GenSize);
    m_GlyphTop = 0;
    m_GlyphBottom = 0;
    m_FaceAscender = face.GetAscender();
    m_FaceDescender = face.GetDescender();
    m_FaceLineHeight = face.GetLineHeight();

    m_Glyphs.clear();
    m_Pages.clear();
    for (std::uint32_t code : characters) {
        SGlyphInfo& glyph = m_Glyphs[code];
        if (!face.LoadGlyphOf(code)) {
            glyph.m_State = GlyphState::kMissing;
            continue;
        }
        const SGlyphBitmap bitmap = face.GetBitmap();
        if (bitmap.m_Buffer) {
            glyph.m_Width = static_cast<std::int16_t>(std::min(bitmap.m_Width, 0x7FFF));
            glyph.m_Rows = static_cast<std::int16_t>(std::min(bitmap.m_Rows, 0x7FFF));
        }
    }

    std::vector<CGlyphPacker::Entry> measured;
    for (auto& [code, glyph] : m_Glyphs)
        if (glyph.m_State != GlyphState::kMissing)
            measured.emplace_back(code, &glyph);
    CGlyphPacker packer(std::move(measured), static_cast<std::int32_t>(characters.size()), nonPow2Pages);
    CGlyphPacker::SPage page;
    while (packer.NextPage(page)) {
        const float across = 1.0f / static_cast<float>(page.m_Width);
        const float down = page.m_Height > 0 ? 1.0f / static_cast<float>(page.m_Height) : 0.0f;
        for (const auto& [code, glyph] : page.m_Glyphs) {
            if (!face.LoadChar(code))
                continue;
            glyph->m_Left = face.GetBitmapLeft();
            glyph->m_Top = face.GetBitmapTop();
            glyph->m_Advance = face.GetAdvance();
            glyph->m_Page = static_cast<std::int16_t>(m_Pages.size());
            glyph->m_U0 = static_cast<float>(glyph->m_X) * across;
            glyph->m_V0 = static_cast<float>(glyph->m_Y) * down;
            glyph->m_U1 = static_cast<float>(glyph->m_X + glyph->m_Width) * across;
            glyph->m_V1 = static_cast<float>(glyph->m_Y + glyph->m_Rows) * down;
            glyph->m_State = GlyphState::kComplete;
            TakeGlyphExtent(*glyph);
        }
        m_Pages.push_back({page.m_Width, page.m_Height, {}});
    }
    // Settled here, while no other thread reads the records: the pages are
    // drawn later on the main thread while a loading map lays out its texts.
    ResolveMissing();
    SetFallbackGlyph();
    m_FromFile = false;
    m_Ready = true;
    return true;
}

std::shared_ptr<CGfxFontInstance> CGfxFontInstance::AcquirePages(IRenderer* renderer)
{
    if (std::shared_ptr<CGfxFontInstance> live = m_PageHandle.lock())
        return live;
    MakePages(renderer);
    // The handle keeps the set alive; letting go of it drops the textures only.
    // The deleter lets go of the set itself, as the set's weak reference keeps
    // the deleter alive.
    std::shared_ptr<CGfxFontInstance> handle(
        this, [owner = weak_from_this().lock()](CGfxFontInstance* set) mutable {
            set->ReleasePages();
            owner.reset();
        });
    m_PageHandle = handle;
    return handle;
}

bool CGfxFontInstance::MakePages(IRenderer* renderer)
{
    return m_FromFile ? LoadReadyPage(renderer) : DrawPages(renderer);
}

bool CGfxFontInstance::LoadReadyPage(IRenderer* renderer)
{
    if (!renderer || m_Pages.empty())
        return false;
    std::shared_ptr<ITexture> texture = renderer->LoadTexture(m_Source);
    if (!texture)
        return false;
    m_Pages[0].m_Width = static_cast<std::int16_t>(texture->GetWidth());
    m_Pages[0].m_Height = static_cast<std::int16_t>(texture->GetHeight());
    m_Pages[0].m_Texture = std::move(texture);
    return true;
}

void CGfxFontInstance::ResolveMissing()
{
    for (auto it = m_Glyphs.begin(); it != m_Glyphs.end();) {
        if (it->second.m_State != GlyphState::kMissing) {
            ++it;
            continue;
        }
        bool substituted = false;
        for (const SSubstitution& pair : GetSubstitutions()) {
            if (pair.m_Missing != it->first)
                continue;
            const auto replacement = m_Glyphs.find(pair.m_Replacement);
            if (replacement == m_Glyphs.end())
                continue;
            it->second = replacement->second;
            it->second.m_State = GlyphState::kSubstituted;
            substituted = true;
            break;
        }
        it = substituted ? std::next(it) : m_Glyphs.erase(it);
    }
}

bool CGfxFontInstance::DrawPages(IRenderer* renderer)
{
    if (!renderer)
        return false;
    CGlyphFace face;
    if (!face.Open(m_Source, m_GenerationSize))
        return false;
    bool made = true;
    for (std::size_t index = 0; index < m_Pages.size(); ++index) {
        SGlyphPage& page = m_Pages[index];
        if (page.m_Width <= 0 || page.m_Height <= 0)
            continue;
        CGlyphPageBuffer buffer(page.m_Width, page.m_Height);
        for (const auto& [code, glyph] : m_Glyphs) {
            // A substitute shows its look-alike's pixels, drawn under that code.
            if (glyph.m_Page != static_cast<std::int16_t>(index) || glyph.m_State == GlyphState::kSubstituted ||
                glyph.m_State == GlyphState::kMissing)
                continue;
            if (face.LoadChar(code))
                buffer.Put(face.GetBitmap(), glyph.m_X, glyph.m_Y, glyph.m_Width, glyph.m_Rows);
        }
        page.m_Texture = renderer->CreateTexture(static_cast<std::uint16_t>(page.m_Width),
                                                 static_cast<std::uint16_t>(page.m_Height), buffer.ToPixels(), 0);
        made = made && page.m_Texture != nullptr;
    }
    return made;
}

void CGfxFontInstance::ReleasePages()
{
    for (SGlyphPage& page : m_Pages)
        page.m_Texture.reset();
}

std::shared_ptr<ITexture> CGfxFontInstance::GetPageTexture(std::int32_t index,
                                                           const std::shared_ptr<ITexture>& placeholder) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_Pages.size()))
        return placeholder;
    return m_Pages[static_cast<std::size_t>(index)].m_Texture;
}

} // namespace Kelvo
