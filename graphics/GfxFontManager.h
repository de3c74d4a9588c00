// The font manager: fonts by name, each built from the engine core's font
// description of that name on a glyph set shared per face file and
// generation size.
#pragma once

#include "graphics/GfxFont.h"
#include "graphics/GfxResourceManager.h"
#include "graphics/GlyphSetMap.h"

#include <memory>
#include <set>
#include <string>

namespace Kelvo {

extern template class CResourceManager<CGfxFont>;

class CGfxFontManager : public CResourceManager<CGfxFont>, public std::enable_shared_from_this<CGfxFontManager>
{
public:
    // The debug flag that keeps fonts from reading ".desc" files.
    static constexpr std::uint32_t kIgnoreDescFilesFlag = 0x8000;

    CGfxFontManager() = default;
    ~CGfxFontManager() override;

    // Empty for a name without a description or a glyph set that cannot be
    // made. The font is not stored here: Get and AcquireHandle do that.
    std::shared_ptr<CGfxFont> Create(const std::string& name) override;
    // One font fewer on the glyph set of the key.
    void ReleaseGlyphSet(const std::string& key);
    // Rebuilds every font in use whose description changed.
    void RefreshFontsInUse();
    const CGlyphSetMap& GetGlyphSets() const { return m_GlyphSets; }

private:
    // Says once per name why a font cannot be made; a label asks again at
    // every change of its text.
    void TellMissing(const std::string& name, const std::string& why);

    CGlyphSetMap m_GlyphSets;
    std::set<std::string> m_ToldMissing;
};

} // namespace Kelvo
