// The registry of live objects by id. It holds weak references; map loading
// on the background loader writes it while the main thread looks objects up.
// Nothing walks it, so it is hashed; the id order is kept only in GuidMap,
// the old-to-new ids a load or a copy hands back to be walked.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "core/reflection/GuidTable.h"
#include "core/reflection/MeskGuid.h"
#include "core/base/Threads.h"

namespace Kelvo {

class CObjectRegistry;
class CRttiClass;
class IHierarchyObject;

// An id a map load reserved for an object it is about to make: the
// registration fills its entry without searching for it again.
class CIdReservation
{
public:
    const MESK_GUID& GetId() const { return m_Id; }
    bool IsMade() const { return m_Index != kUnmade; }

private:
    friend class CObjectRegistry;
    static constexpr size_t kUnmade = static_cast<size_t>(-1);
    MESK_GUID m_Id;
    // Where the entry was made; it may have moved since (see CGuidTable).
    size_t m_Index = kUnmade;
};

class CObjectRegistry
{
public:
    // The entry of the object's id now refers to the object.
    void Register(const std::shared_ptr<CRttiClass>& object);
    // An entry for the id without an object (ids a map load has read).
    void Reserve(const MESK_GUID& id);
    // Makes an empty entry for each id that has none, in one write. The
    // reservations come back in the ids' order; one whose id had an entry
    // already (or came earlier in the list) is left unmade.
    void TryReserve(const std::vector<MESK_GUID>& ids, std::vector<CIdReservation>& reservations);
    // Reserve with the reservation handed back.
    void Reserve(const MESK_GUID& id, CIdReservation& reservation);
    // Register into the reserved entry when it still holds the object's id
    // (else as the plain Register does); an unmade reservation is allowed.
    void Register(const CIdReservation& reservation, const std::shared_ptr<CRttiClass>& object);
    void Unregister(const IHierarchyObject& object);
    // Drops the entry unless a live object holds it: an id reserved for an
    // object that was never made.
    void ReleaseReserved(const MESK_GUID& id);
    // The same for each reservation, in one write.
    void ReleaseReserved(const std::vector<CIdReservation>& reservations);
    // An entry exists, whether or not its object still lives.
    bool Contains(const MESK_GUID& id) const;
    // Empty when there is no entry or its object is gone.
    std::shared_ptr<CRttiClass> Find(const MESK_GUID& id) const;
    // Entries with or without a live object.
    size_t GetEntryCount() const;

    // Changes with every write: an answer of Find stays true while it is unchanged.
    uint64_t GetGeneration() const { return m_Generation.load(std::memory_order_acquire); }

    // Held around a map load's registry work, so that its checks and
    // reservations see no other writer in between; re-entrant. Lookups go on.
    void EnterLock() const { m_WriteLock.Enter(); }
    void LeaveLock() const { m_WriteLock.Leave(); }

private:
    // Kept as the class objects they are, so that a lookup answers without a cast.
    using Entries = CGuidTable<std::weak_ptr<CRttiClass>>;

    // Every change goes through here: writers queue on the write lock, and
    // hold the entries exclusively only for the change itself.
    template <typename Change>
    auto Write(Change&& change)
    {
        ScopedLock writer(m_WriteLock);
        std::unique_lock entries(m_EntriesLock);
        struct SBump
        {
            std::atomic<uint64_t>& generation;
            ~SBump() { generation.fetch_add(1, std::memory_order_release); }
        } bump{m_Generation};
        return change(m_Entries);
    }

    // Lock order: the write lock, then the entries. Lookups take only the entries, shared.
    mutable CriticalSection m_WriteLock;
    mutable std::shared_mutex m_EntriesLock;
    Entries m_Entries;
    std::atomic<uint64_t> m_Generation{0};
};

// The process-wide registry; it outlives every map and is never destroyed.
CObjectRegistry& GetObjectRegistry();

// The one lookup references and callers use to find an object by id.
std::shared_ptr<IHierarchyObject> FindRegisteredObject(const MESK_GUID& id);

} // namespace Kelvo
