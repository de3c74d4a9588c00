#include "core/hierarchy/ReservedIds.h"

#include "core/reflection/ObjectRegistry.h"

namespace Kelvo {

CReservedIds::~CReservedIds()
{
    CObjectRegistry& registry = GetObjectRegistry();
    registry.EnterLock();
    for (const MESK_GUID& id : m_Ids)
        registry.ReleaseReserved(id);
    registry.LeaveLock();
}

} // namespace Kelvo
