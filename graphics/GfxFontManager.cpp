#include "graphics/GfxFontManager.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/GfxFontInstance.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxRenderer.h"

namespace Kelvo {

template class CResourceManager<CGfxFont>;

CGfxFontManager::~CGfxFontManager() = default;

std::shared_ptr<CGfxFont> CGfxFontManager::Create(const std::string& name)
{
    IMesk* core = GetMeskInstance();
    SFontDescription description;
    if (!core || !core->GetFontDescription(name, description)) {
        if (core)
            TellMissing(name, "no font of that name is described");
        return nullptr;
    }
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    const bool useDescFiles = !facade || !facade->IsDebugFlagSet(kIgnoreDescFilesFlag);
    const std::shared_ptr<CGfxFontInstance> glyphs =
        m_GlyphSets.Get(description, *core, useDescFiles, GetGfxLowLevelRenderer().get());
    if (!glyphs->IsReady()) {
        TellMissing(name, "its glyphs cannot be made from \"" + description.m_Source + "\"");
        return nullptr;
    }
    return CGfxFont::Build(name, glyphs, description, weak_from_this());
}

void CGfxFontManager::TellMissing(const std::string& name, const std::string& why)
{
    if (m_ToldMissing.insert(name).second)
        Log("font \"%s\": %s; its texts are not drawn", name.c_str(), why.c_str());
}

void CGfxFontManager::ReleaseGlyphSet(const std::string& key)
{
    m_GlyphSets.Release(key);
}

void CGfxFontManager::RefreshFontsInUse()
{
    for (auto& entry : m_Resources)
        if (entry.second->IsInUse())
            entry.second->Refresh();
}

} // namespace Kelvo
