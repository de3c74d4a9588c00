// A glyph set: one record per character of a face file at one generation
// size, and the glyph pages the records point into. Fonts of any display
// size share it. It is read from a glyph description file or generated from
// the face; its page textures exist only while some font holds a page handle.
#pragma once

#include "graphics/GlyphInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

class IRenderer;
class ITexture;
struct SFontDescription;

class CGfxFontInstance : public std::enable_shared_from_this<CGfxFontInstance>
{
public:
    // A character the face lacks takes the record of the look-alike on the
    // right when the set has that one.
    struct SSubstitution
    {
        std::uint32_t m_Missing;
        std::uint32_t m_Replacement;
    };
    static const std::vector<SSubstitution>& GetSubstitutions();

    virtual ~CGfxFontInstance() = default;

    // U+00A0 shows as U+0020; a character not in the set gets the fallback glyph.
    const SGlyphInfo& GetGlyph(std::uint32_t code) const;

    // Reads key + ".desc"; false when it is absent, cannot be opened or is
    // shorter than its header.
    bool ReadDescription(const std::string& key);
    // Measures the characters with the description's face at its generation
    // size and packs them onto pages. Pages are power-of-two high unless the
    // renderer (which may be null) takes any height.
    bool Generate(const SFontDescription& description, const std::set<std::uint32_t>& characters,
                  IRenderer* renderer);

    // The handle that keeps the page textures alive, made with their textures
    // when no handle lives.
    std::shared_ptr<CGfxFontInstance> AcquirePages(IRenderer* renderer);
    bool MakePages(IRenderer* renderer);
    void ReleasePages();
    // The placeholder for an index outside the pages.
    std::shared_ptr<ITexture> GetPageTexture(std::int32_t index, const std::shared_ptr<ITexture>& placeholder) const;

    const std::vector<SGlyphPage>& GetPages() const { return m_Pages; }
    const std::map<std::uint32_t, SGlyphInfo>& GetGlyphs() const { return m_Glyphs; }
    const SGlyphInfo& GetFallbackGlyph() const { return m_Fallback; }
    const std::string& GetSource() const { return m_Source; }
    std::int16_t GetGlyphTop() const { return m_GlyphTop; }
    std::int16_t GetGlyphBottom() const { return m_GlyphBottom; }
    std::int16_t GetGenerationSize() const { return m_GenerationSize; }
    std::int16_t GetFaceAscender() const { return m_FaceAscender; }
    std::int16_t GetFaceDescender() const { return m_FaceDescender; }
    std::int16_t GetFaceLineHeight() const { return m_FaceLineHeight; }
    bool IsFromFile() const { return m_FromFile; }
    bool IsReady() const { return m_Ready; }

    // The font manager's count of fonts built on the set, its map key, and
    // the face file of the description it was made for (a read set's source
    // is its page texture, so a change is told by this).
    std::int32_t m_UseCount = 0;
    std::string m_Key;
    std::string m_DescribedFace;

private:
    void TakeGlyphExtent(const SGlyphInfo& glyph);
    void SetFallbackGlyph();
    bool LoadReadyPage(IRenderer* renderer);
    bool DrawPages(IRenderer* renderer);
    // Gives each missing character its look-alike's record or drops it.
    void ResolveMissing();

    std::vector<SGlyphPage> m_Pages;
    std::map<std::uint32_t, SGlyphInfo> m_Glyphs;
    // The face file, or for a read set its page texture's file.
    std::string m_Source;
    std::int16_t m_GlyphTop = 0;
    std::int16_t m_GlyphBottom = 0;
    std::int16_t m_GenerationSize = 0;
    std::int16_t m_FaceAscender = 0;
    std::int16_t m_FaceDescender = 0;
    std::int16_t m_FaceLineHeight = 0;
    SGlyphInfo m_Fallback;
    bool m_FromFile = false;
    bool m_Ready = false;
    std::weak_ptr<CGfxFontInstance> m_PageHandle;
};

} // namespace Kelvo
