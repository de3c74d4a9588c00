#include "core/reflection/ObjectRegistry.h"

#include "core/reflection/RttiClass.h"
#include "core/reflection/WithheldRegistrations.h"

#include <unordered_map>
#include <utility>

namespace Kelvo {
namespace {

// This thread's withholding scopes: how deep, and what was registered inside.
struct SWithheld
{
    int m_Depth = 0;
    std::vector<std::pair<CObjectRegistry*, std::weak_ptr<CRttiClass>>> m_Objects;
};
thread_local SWithheld t_Withheld;

// The withheld entries of each registry, by id, with the scope withholding
// them; read and written under the registry's entries lock, like the entries.
std::unordered_map<const CObjectRegistry*, CGuidTable<const SWithheld*>> g_Withheld;

// Marks the id's entry as this thread's while it withholds, else as seen by all.
void MarkRegistered(CObjectRegistry* registry, const std::shared_ptr<CRttiClass>& object)
{
    if (t_Withheld.m_Depth > 0) {
        g_Withheld[registry][object->GetGUID()] = &t_Withheld;
        t_Withheld.m_Objects.emplace_back(registry, object);
        return;
    }
    auto found = g_Withheld.find(registry);
    if (found != g_Withheld.end() && found->second.Erase(object->GetGUID()) && found->second.Size() == 0)
        g_Withheld.erase(found);
}

void ForgetWithheld(const CObjectRegistry* registry, const MESK_GUID& id)
{
    auto found = g_Withheld.find(registry);
    if (found != g_Withheld.end() && found->second.Erase(id) && found->second.Size() == 0)
        g_Withheld.erase(found);
}

// Another thread's scope holds the id back.
bool WithheldFromThisThread(const CObjectRegistry* registry, const MESK_GUID& id)
{
    if (g_Withheld.empty())
        return false;
    auto found = g_Withheld.find(registry);
    if (found == g_Withheld.end())
        return false;
    const SWithheld* const* scope = found->second.Find(id);
    return scope && *scope != &t_Withheld;
}

} // namespace

void CObjectRegistry::Register(const std::shared_ptr<CRttiClass>& object)
{
    if (!object)
        return;
    Write([&](Entries& entries) {
        entries[object->GetGUID()] = object;
        MarkRegistered(this, object);
    });
}

void CObjectRegistry::Reserve(const MESK_GUID& id)
{
    Write([&](Entries& entries) {
        entries[id].reset();
        ForgetWithheld(this, id);
    });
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
        ForgetWithheld(this, id);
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
        MarkRegistered(this, object);
    });
}

void CObjectRegistry::Unregister(const IHierarchyObject& object)
{
    Write([&](Entries& entries) {
        entries.Erase(object.GetGUID());
        ForgetWithheld(this, object.GetGUID());
    });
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
    if (!entry || WithheldFromThisThread(this, id))
        return nullptr;
    return entry->lock();
}

size_t CObjectRegistry::GetEntryCount() const
{
    std::shared_lock lock(m_EntriesLock);
    return m_Entries.Size();
}

CWithheldRegistrations::CWithheldRegistrations()
{
    ++t_Withheld.m_Depth;
}

CWithheldRegistrations::~CWithheldRegistrations()
{
    if (--t_Withheld.m_Depth > 0)
        return;
    auto objects = std::move(t_Withheld.m_Objects);
    t_Withheld.m_Objects.clear();
    // Registered again outside the scope: seen by every thread from then on.
    // An object gone or unregistered since stays as it is.
    for (const auto& [registry, weak] : objects)
        if (std::shared_ptr<CRttiClass> object = weak.lock(); object && registry->Find(object->GetGUID()) == object)
            registry->Register(object);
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
