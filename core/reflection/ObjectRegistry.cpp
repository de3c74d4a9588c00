#include "core/reflection/ObjectRegistry.h"

#include "core/reflection/ObjectInterfaces.h"

namespace Kelvo {

void CObjectRegistry::Register(const std::shared_ptr<IHierarchyObject>& object)
{
    if (!object)
        return;
    ScopedLock lock(m_Lock);
    m_Entries[object->GetGUID()] = object;
}

void CObjectRegistry::Reserve(const MESK_GUID& id)
{
    ScopedLock lock(m_Lock);
    m_Entries[id].reset();
}

void CObjectRegistry::Unregister(const IHierarchyObject& object)
{
    ScopedLock lock(m_Lock);
    m_Entries.erase(object.GetGUID());
}

void CObjectRegistry::ReleaseReserved(const MESK_GUID& id)
{
    ScopedLock lock(m_Lock);
    auto it = m_Entries.find(id);
    if (it != m_Entries.end() && it->second.expired())
        m_Entries.erase(it);
}

bool CObjectRegistry::Contains(const MESK_GUID& id) const
{
    ScopedLock lock(m_Lock);
    return m_Entries.count(id) != 0;
}

std::shared_ptr<IHierarchyObject> CObjectRegistry::Find(const MESK_GUID& id) const
{
    ScopedLock lock(m_Lock);
    auto it = m_Entries.find(id);
    return it == m_Entries.end() ? nullptr : it->second.lock();
}

size_t CObjectRegistry::GetEntryCount() const
{
    ScopedLock lock(m_Lock);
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
