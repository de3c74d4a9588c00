#include "core/reflection/ObjectRegistry.h"

#include "core/reflection/RttiClass.h"

namespace Kelvo {

void CObjectRegistry::Register(const std::shared_ptr<CRttiClass>& object)
{
    if (!object)
        return;
    Write([&](Entries& entries) { entries[object->GetGUID()] = object; });
}

void CObjectRegistry::Reserve(const MESK_GUID& id)
{
    Write([&](Entries& entries) { entries[id].reset(); });
}

void CObjectRegistry::TryReserve(const std::vector<MESK_GUID>& ids, std::vector<CIdReservation>& reservations)
{
    reservations.assign(ids.size(), CIdReservation());
    Write([&](Entries& entries) {
        entries.Reserve(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            auto [index, made] = entries.Insert(ids[i]);
            if (made) {
                reservations[i].m_Id = ids[i];
                reservations[i].m_Index = index;
            }
        }
    });
}

void CObjectRegistry::Reserve(const MESK_GUID& id, CIdReservation& reservation)
{
    Write([&](Entries& entries) {
        const size_t index = entries.Insert(id).first;
        entries.At(index).reset();
        reservation.m_Id = id;
        reservation.m_Index = index;
    });
}

void CObjectRegistry::Register(const CIdReservation& reservation, const std::shared_ptr<CRttiClass>& object)
{
    if (!object)
        return;
    Write([&](Entries& entries) {
        // The entry may have moved or gone since; the object's own id decides.
        const MESK_GUID& id = object->GetGUID();
        if (entries.Holds(reservation.m_Index, id))
            entries.At(reservation.m_Index) = object;
        else
            entries[id] = object;
    });
}

void CObjectRegistry::Unregister(const IHierarchyObject& object)
{
    Write([&](Entries& entries) { entries.Erase(object.GetGUID()); });
}

void CObjectRegistry::ReleaseReserved(const MESK_GUID& id)
{
    Write([&](Entries& entries) {
        const size_t index = entries.IndexOf(id);
        if (index != Entries::kNone && entries.At(index).expired())
            entries.EraseAt(index);
    });
}

void CObjectRegistry::ReleaseReserved(const std::vector<CIdReservation>& reservations)
{
    if (reservations.empty())
        return;
    Write([&](Entries& entries) {
        for (const CIdReservation& reservation : reservations) {
            if (!reservation.IsMade())
                continue;
            const size_t index = entries.Holds(reservation.m_Index, reservation.m_Id)
                                     ? reservation.m_Index
                                     : entries.IndexOf(reservation.m_Id);
            if (index != Entries::kNone && entries.At(index).expired())
                entries.EraseAt(index);
        }
    });
}

bool CObjectRegistry::Contains(const MESK_GUID& id) const
{
    std::shared_lock lock(m_EntriesLock);
    return m_Entries.IndexOf(id) != Entries::kNone;
}

std::shared_ptr<CRttiClass> CObjectRegistry::Find(const MESK_GUID& id) const
{
    std::shared_lock lock(m_EntriesLock);
    const std::weak_ptr<CRttiClass>* entry = m_Entries.Find(id);
    return entry ? entry->lock() : nullptr;
}

size_t CObjectRegistry::GetEntryCount() const
{
    std::shared_lock lock(m_EntriesLock);
    return m_Entries.Size();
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
