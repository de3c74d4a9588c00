// One manager per kind of graphics resource (images, fonts): maps a name to
// the one resource of that name, makes resources on first request and hands
// out user handles.
#pragma once

#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace Kelvo {

template <class T>
class CResourceManager
{
public:
    using ResourceMap = std::map<std::string, std::shared_ptr<T>>;

    CResourceManager() = default;
    CResourceManager(const CResourceManager&) = delete;
    CResourceManager& operator=(const CResourceManager&) = delete;

    // Drops every resource's back-end data, before a back-end switch.
    virtual void UnloadAll()
    {
        for (auto& entry : m_Resources)
            entry.second->Release();
    }
    // Rebuilds it on the new back end.
    virtual void ReloadAll()
    {
        for (auto& entry : m_Resources)
            entry.second->Restore();
    }
    virtual ~CResourceManager() { m_Resources.clear(); }
    virtual std::shared_ptr<T> Create(const std::string& name) = 0;
    // A placeholder to register when Create gives nothing; none by default.
    virtual std::shared_ptr<T> CreateDefault() { return nullptr; }
    // Names compare byte for byte, letter case included.
    virtual std::shared_ptr<T> Find(const std::string& name)
    {
        const auto found = m_Resources.find(name);
        return found == m_Resources.end() ? nullptr : found->second;
    }

    // The resource of the name, made (or a placeholder) and stored under the
    // very name asked for when there is none; empty for an empty name or
    // when nothing could be made.
    std::shared_ptr<T> Get(const std::string& name)
    {
        if (name.empty())
            return nullptr;
        if (std::shared_ptr<T> found = Find(name))
            return found;
        std::shared_ptr<T> made = Create(name);
        if (!made)
            made = CreateDefault();
        if (made)
            m_Resources[name] = made;
        return made;
    }

    // A user handle on the resource of the name (loads on the first one).
    std::shared_ptr<T> AcquireHandle(const std::string& name)
    {
        const std::shared_ptr<T> resource = Get(name);
        if (!resource)
            return nullptr;
        return std::static_pointer_cast<T>(resource->AcquireHandle());
    }

    // Erases every resource nobody holds a handle on.
    void PurgeUnused()
    {
        for (auto it = m_Resources.begin(); it != m_Resources.end();)
            it = it->second->IsInUse() ? std::next(it) : m_Resources.erase(it);
    }

    const ResourceMap& GetResources() const { return m_Resources; }

protected:
    ResourceMap m_Resources;
};

} // namespace Kelvo
