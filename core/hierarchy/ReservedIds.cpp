#include "core/hierarchy/ReservedIds.h"

namespace Kelvo {

CReservedIds::~CReservedIds()
{
    CObjectRegistry& registry = GetObjectRegistry();
    registry.EnterLock();
    registry.ReleaseReserved(m_Reservations);
    registry.LeaveLock();
}

void CReservedIds::Add(const MESK_GUID& stored, const CIdReservation& reservation)
{
    m_Stored.push_back(stored);
    m_Reservations.push_back(reservation);
}

const CIdReservation* CReservedIds::Find(const MESK_GUID& stored)
{
    if (m_Next < m_Stored.size() && m_Stored[m_Next] == stored)
        return &m_Reservations[m_Next++];
    if (m_Index.Size() == 0) {
        m_Index.Reserve(m_Stored.size());
        for (size_t i = 0; i < m_Stored.size(); ++i)
            m_Index[m_Stored[i]] = i;
    }
    const size_t* found = m_Index.Find(stored);
    if (!found)
        return nullptr;
    m_Next = *found + 1;
    return &m_Reservations[*found];
}

} // namespace Kelvo
