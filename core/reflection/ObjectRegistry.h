// The registry of live objects by id. It holds weak references; map loading
// on the background loader writes it, so every operation takes its lock.
#pragma once

#include <cstddef>
#include <map>
#include <memory>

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

    // Held around a map load's registry work; re-entrant.
    void EnterLock() const { m_Lock.Enter(); }
    void LeaveLock() const { m_Lock.Leave(); }

private:
    mutable CriticalSection m_Lock;
    std::map<MESK_GUID, std::weak_ptr<IHierarchyObject>> m_Entries;
};

// The process-wide registry; it outlives every map and is never destroyed.
CObjectRegistry& GetObjectRegistry();

// The one lookup references and callers use to find an object by id.
std::shared_ptr<IHierarchyObject> FindRegisteredObject(const MESK_GUID& id);

} // namespace Kelvo
