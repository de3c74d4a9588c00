#include "graphics/GlyphSetMap.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/GfxFontInstance.h"

namespace Kelvo {

std::shared_ptr<CGfxFontInstance> CGlyphSetMap::Get(const SFontDescription& description, IMesk& core,
                                                    bool useDescFiles, IRenderer* renderer)
{
    const std::string key = core.MakeFontKey(description);
    if (std::shared_ptr<CGfxFontInstance> found = Find(key))
        return found;

    std::set<std::uint32_t> characters;
    core.GetFontGlyphSet(description.m_Source, description.m_GenSize, characters);
    auto glyphs = std::make_shared<CGfxFontInstance>();
    // In editor mode the face is read afresh, so that edits of it show.
    if (useDescFiles && !core.IsEditorMode()) {
        if (!glyphs->ReadDescription(key) && description.m_Dynamic)
            glyphs->Generate(description, characters, renderer);
    } else {
        glyphs->Generate(description, characters, renderer);
    }
    ++glyphs->m_UseCount;
    glyphs->m_Key = key;
    glyphs->m_DescribedFace = description.m_Source;
    m_Sets[key] = glyphs;
    return glyphs;
}

void CGlyphSetMap::Release(const std::string& key)
{
    const auto found = m_Sets.find(key);
    if (found != m_Sets.end() && --found->second->m_UseCount <= 0)
        m_Sets.erase(found);
}

std::shared_ptr<CGfxFontInstance> CGlyphSetMap::Find(const std::string& key) const
{
    const auto found = m_Sets.find(key);
    return found == m_Sets.end() ? nullptr : found->second;
}

} // namespace Kelvo
