// The texture cache of cRendererCommon: released file textures wait here,
// with their device data, until the same name is loaded again or the byte
// budget needs their room. Every operation takes the renderer lock because
// the deleter that feeds the cache may run on any thread.
#include "newrenderer/Source/LowLevel/RendererCommon.h"

namespace Kelvo {

void cRendererCommon::UnlinkFromTextureCache(cTexture* texture)
{
    if (texture->m_Older)
        texture->m_Older->m_Newer = texture->m_Newer;
    else
        m_CacheOldest = texture->m_Newer;
    if (texture->m_Newer)
        texture->m_Newer->m_Older = texture->m_Older;
    else
        m_CacheNewest = texture->m_Older;
    texture->m_Newer = nullptr;
    texture->m_Older = nullptr;
    m_Stats.textureCacheBytes -= texture->GetDataSize();
    m_Stats.textureCacheCount -= 1;
}

void cRendererCommon::MakeRoomInTextureCache(std::uint32_t bytes)
{
    Lock();
    while (m_Stats.textureCacheBytes + bytes > m_Stats.textureCacheBudget && m_CacheOldest) {
        cTexture* oldest = m_CacheOldest;
        UnlinkFromTextureCache(oldest);
        const auto entry = m_CacheIndex.find(oldest->GetName());
        // A newer texture of the same name keeps its entry.
        if (entry != m_CacheIndex.end() && entry->second == oldest)
            m_CacheIndex.erase(entry);
        delete oldest;
    }
    Unlock();
}

void cRendererCommon::AddToTextureCache(cTexture* texture)
{
    Lock();
    MakeRoomInTextureCache(texture->GetDataSize());
    texture->m_Older = m_CacheNewest;
    texture->m_Newer = nullptr;
    if (m_CacheNewest)
        m_CacheNewest->m_Newer = texture;
    else
        m_CacheOldest = texture;
    m_CacheNewest = texture;
    m_CacheIndex[texture->GetName()] = texture;
    m_Stats.textureCacheBytes += texture->GetDataSize();
    m_Stats.textureCacheCount += 1;
    Unlock();
}

std::shared_ptr<ITexture> cRendererCommon::TakeFromTextureCache(const std::string& name)
{
    Lock();
    cTexture* texture = nullptr;
    const auto entry = m_CacheIndex.find(name);
    if (entry != m_CacheIndex.end()) {
        texture = entry->second;
        m_CacheIndex.erase(entry);
        UnlinkFromTextureCache(texture);
    }
    Unlock();
    if (!texture)
        return {};
    return std::shared_ptr<ITexture>(texture, ReleaseCachedTexture);
}

void cRendererCommon::ClearTextureCache()
{
    Lock();
    m_CacheIndex.clear();
    cTexture* texture = m_CacheOldest;
    while (texture) {
        cTexture* newer = texture->m_Newer;
        texture->Release();
        delete texture;
        texture = newer;
    }
    m_CacheOldest = nullptr;
    m_CacheNewest = nullptr;
    m_Stats.textureCacheBytes = 0;
    m_Stats.textureCacheCount = 0;
    Unlock();
}

void cRendererCommon::SetTextureCacheSize(std::uint32_t bytes)
{
    Lock();
    if (bytes <= m_Stats.textureCacheBudget)
        MakeRoomInTextureCache(m_Stats.textureCacheBudget - bytes);
    m_Stats.textureCacheBudget = bytes;
    Unlock();
}

void ReleaseCachedTexture(cTexture* texture)
{
    cRendererCommon* renderer = cRendererCommon::GetInstance();
    if (renderer)
        renderer->PurgeExpiredResources();
    if (renderer && texture->IsCacheable())
        renderer->AddToTextureCache(texture);
    else
        delete texture;
}

} // namespace Kelvo
