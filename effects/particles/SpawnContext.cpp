#include "effects/particles/SpawnContext.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "scenario/HitmapCache.h"

namespace Kelvo {

std::shared_ptr<CHitmapImage> SSpawnContext::GetGenMap()
{
    if (m_GenMap || m_GenMapName.empty())
        return m_GenMap;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (files && files->FileExists(m_GenMapName))
        m_GenMap = CHitmapCache::Instance().GetOrLoad(m_GenMapName);
    return m_GenMap;
}

} // namespace Kelvo
