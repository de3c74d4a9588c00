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
    // Room for that many more Adds.
    void Reserve(size_t more);
    // The reservation a record of the stored id takes: the first of the
    // id's entries no record took yet. An id the table lists once but the
    // file stores on several records gets a fresh reservation for each later
    // one, so every object has an id of its own. False when the table does
    // not list the id. Records read in the table's order are found without a search.
    bool Claim(const MESK_GUID& stored, CIdReservation& reservation);

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t FirstUnclaimed(const MESK_GUID& stored, bool& listed);

    std::vector<MESK_GUID> m_Stored;
    std::vector<CIdReservation> m_Reservations;
    std::vector<uint8_t> m_Claimed;
    // Where the next record's id is looked for first.
    size_t m_Next = 0;
    // Made on the first record read out of the table's order: each id's
    // first entry, and for each entry the next one of the same id.
    CGuidTable<size_t> m_First;
    std::vector<size_t> m_NextOfId;
};

} // namespace Kelvo
