// The registry of live objects by id. It holds weak references; map loading
// on the background loader writes it while the main thread looks objects up.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>

#include "core/reflection/MeskGuid.h"
#include "core/base/Threads.h"

namespace Kelvo {

class IHierarchyObject;

class CObjectRegistry
{
public:
    // The entry of the object's id now refers to the object.
    void Register(const std::shared_ptr<IHierarchyObject>& object);
    // An entry for the id without an object (ids a map load has read).
    void Reserve(const MESK_GUID& id);
    void Unregister(const IHierarchyObject& object);
    // Drops the entry unless a live object holds it: an id reserved for an
    // object that was never made.
    void ReleaseReserved(const MESK_GUID& id);
    // An entry exists, whether or not its object still lives.
    bool Contains(const MESK_GUID& id) const;
    // Empty when there is no entry or its object is gone.
    std::shared_ptr<IHierarchyObject> Find(const MESK_GUID& id) const;
    // Entries with or without a live object.
    size_t GetEntryCount() const;

    // Changes with every write: an answer of Find stays true while it is unchanged.
    uint64_t GetGeneration() const { return m_Generation.load(std::memory_order_acquire); }

    // Held around a map load's registry work, so that its checks and
    // reservations see no other writer in between; re-entrant. Lookups go on.
    void EnterLock() const { m_WriteLock.Enter(); }
    void LeaveLock() const { m_WriteLock.Leave(); }

private:
    // Every change goes through here: writers queue on the write lock, and
    // hold the entries exclusively only for the change itself.
    template <typename Change>
    void Write(Change&& change)
    {
        ScopedLock writer(m_WriteLock);
        std::unique_lock entries(m_EntriesLock);
        change(m_Entries);
        m_Generation.fetch_add(1, std::memory_order_release);
    }

    // Lock order: the write lock, then the entries. Lookups take only the entries, shared.
    mutable CriticalSection m_WriteLock;
    mutable std::shared_mutex m_EntriesLock;
    std::map<MESK_GUID, std::weak_ptr<IHierarchyObject>> m_Entries;
    std::atomic<uint64_t> m_Generation{0};
};

// The process-wide registry; it outlives every map and is never destroyed.
CObjectRegistry& GetObjectRegistry();

// The one lookup references and callers use to find an object by id.
std::shared_ptr<IHierarchyObject> FindRegisteredObject(const MESK_GUID& id);

} // namespace Kelvo
