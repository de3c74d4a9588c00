#include "core/reflection/ObjectRegistry.h"

#include "core/reflection/ObjectInterfaces.h"

namespace Kelvo {

void CObjectRegistry::Register(const std::shared_ptr<IHierarchyObject>& object)
{
    if (!object)
        return;
    Write([&](auto& entries) { entries[object->GetGUID()] = object; });
}

void CObjectRegistry::Reserve(const MESK_GUID& id)
{
    Write([&](auto& entries) { entries[id].reset(); });
}

void CObjectRegistry::Unregister(const IHierarchyObject& object)
{
    Write([&](auto& entries) { entries.erase(object.GetGUID()); });
}

void CObjectRegistry::ReleaseReserved(const MESK_GUID& id)
{
    Write([&](auto& entries) {
        auto it = entries.find(id);
        if (it != entries.end() && it->second.expired())
            entries.erase(it);
    });
}

bool CObjectRegistry::Contains(const MESK_GUID& id) const
{
    std::shared_lock lock(m_EntriesLock);
    return m_Entries.count(id) != 0;
}

std::shared_ptr<IHierarchyObject> CObjectRegistry::Find(const MESK_GUID& id) const
{
    std::shared_lock lock(m_EntriesLock);
    auto it = m_Entries.find(id);
    return it == m_Entries.end() ? nullptr : it->second.lock();
}

size_t CObjectRegistry::GetEntryCount() const
{
    std::shared_lock lock(m_EntriesLock);
    return m_Entries.size();
}

CObjectRegistry& GetObjectRegistry()
{
    // Objects may unregister during exit, after static destructors have run.
    static CObjectRegistry* s_Registry = new CObjectRegistry;
    return *s_Registry;
}

std::shared_ptr<IHierarchyObject> FindRegisteredObject(const MESK_GUID& id)
{
    return GetObjectRegistry().Find(id);
}

} // namespace Kelvo
