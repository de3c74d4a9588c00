// The glyph sets of the fonts in use, one per face file and generation size
// (the glyph-set key), shared by every font description with that pair.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class CGfxFontInstance;
class IMesk;
class IRenderer;
struct SFontDescription;

class CGlyphSetMap
{
public:
    // The set stored under the description's key, made when there is none:
    // read from its ".desc" file when those are in use (never in editor
    // mode), generated when no file serves and the font is dynamic, or when
    // files are not in use. A set that could not be made stays stored, not
    // ready, so that later requests do not try again.
    std::shared_ptr<CGfxFontInstance> Get(const SFontDescription& description, IMesk& core, bool useDescFiles,
                                          IRenderer* renderer);
    // Counts one user of the set off; at none it leaves the map.
    void Release(const std::string& key);
    std::shared_ptr<CGfxFontInstance> Find(const std::string& key) const;
    void Clear() { m_Sets.clear(); }
    std::size_t GetCount() const { return m_Sets.size(); }

private:
    std::map<std::string, std::shared_ptr<CGfxFontInstance>> m_Sets;
};

} // namespace Kelvo
