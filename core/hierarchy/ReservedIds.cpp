#include "core/hierarchy/ReservedIds.h"

#include "core/reflection/GuidUtils.h"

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
    m_Claimed.push_back(0);
}

void CReservedIds::Reserve(size_t more)
{
    m_Stored.reserve(m_Stored.size() + more);
    m_Reservations.reserve(m_Reservations.size() + more);
    m_Claimed.reserve(m_Claimed.size() + more);
}

size_t CReservedIds::FirstUnclaimed(const MESK_GUID& stored, bool& listed)
{
    listed = false;
    if (m_Next < m_Stored.size() && !m_Claimed[m_Next] && m_Stored[m_Next] == stored) {
        listed = true;
        return m_Next;
    }
    if (m_First.Size() == 0 && !m_Stored.empty()) {
        m_First.Reserve(m_Stored.size());
        m_NextOfId.assign(m_Stored.size(), kNone);
        for (size_t i = m_Stored.size(); i-- > 0;) {
            auto [slot, made] = m_First.Insert(m_Stored[i]);
            if (!made)
                m_NextOfId[i] = m_First.At(slot);
            m_First.At(slot) = i;
        }
    }
    const size_t* first = m_First.Find(stored);
    if (!first)
        return kNone;
    listed = true;
    for (size_t i = *first; i != kNone && i < m_NextOfId.size(); i = m_NextOfId[i])
        if (!m_Claimed[i])
            return i;
    return kNone;
}

bool CReservedIds::Claim(const MESK_GUID& stored, CIdReservation& reservation)
{
    bool listed = false;
    const size_t index = FirstUnclaimed(stored, listed);
    if (index != kNone) {
        m_Claimed[index] = 1;
        m_Next = index + 1;
        reservation = m_Reservations[index];
        return true;
    }
    if (!listed)
        return false;
    MESK_GUID fresh = NewGuid();
    fresh.Qualifier = stored.Qualifier;
    GetObjectRegistry().Reserve(fresh, reservation);
    // Kept to be released should no object take it; never claimed again.
    m_Stored.push_back(fresh);
    m_Reservations.push_back(reservation);
    m_Claimed.push_back(1);
    return true;
}

} // namespace Kelvo
