// The ids one map load reserves in the object registry before it makes any
// object. When the load ends, the ids no object took are released: records
// skipped as editor-only or of an unknown class, and the stored root that a
// load below a parent never makes. Loads repeated for the whole run (copies of
// templates, subtrees) so leave no empty entries behind.
#pragma once

#include "core/reflection/GuidTable.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/ObjectRegistry.h"

#include <vector>

namespace Kelvo {

class CReservedIds
{
public:
    CReservedIds() = default;
    // Releases the ids that no live object holds.
    ~CReservedIds();
    CReservedIds(const CReservedIds&) = delete;
    CReservedIds& operator=(const CReservedIds&) = delete;

    // 'stored' is the id as the file gives it (with the map's layer); the
    // reservation holds the id the object gets.
    void Add(const MESK_GUID& stored, const CIdReservation& reservation);
    // The reservation made for a stored id; null when none was. Records read
    // in the order of the file's id table are found without a search.
    const CIdReservation* Find(const MESK_GUID& stored);

private:
    std::vector<MESK_GUID> m_Stored;
    std::vector<CIdReservation> m_Reservations;
    // Where the next record's id is looked for first.
    size_t m_Next = 0;
    // Made on the first record read out of the table's order; a later entry
    // of an id stands for it, as in the load's id map.
    CGuidTable<size_t> m_Index;
};

} // namespace Kelvo
