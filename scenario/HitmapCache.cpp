#include "scenario/HitmapCache.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "scenario/HitmapImage.h"

namespace Kelvo {

CHitmapCache& CHitmapCache::Instance()
{
    static CHitmapCache cache;
    return cache;
}

std::shared_ptr<CHitmapImage> CHitmapCache::GetOrLoad(const std::string& name)
{
    if (auto found = m_Masks.find(name); found != m_Masks.end())
        return found->second;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(name, false) : nullptr;
    if (!stream)
        return {};
    auto mask = std::make_shared<CHitmapImage>(stream);
    if (!mask->IsValid())
        return {};
    m_Masks.emplace(name, mask);
    return mask;
}

} // namespace Kelvo
