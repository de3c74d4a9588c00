// The ids one map load reserves in the object registry before it makes any
// object. When the load ends, the ids no object took are released: records
// skipped as editor-only or of an unknown class, and the stored root that a
// load below a parent never makes. Loads repeated for the whole run (copies of
// templates, subtrees) so leave no empty entries behind.
#pragma once

#include "core/reflection/MeskGuid.h"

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

    void Add(const MESK_GUID& id) { m_Ids.push_back(id); }

private:
    std::vector<MESK_GUID> m_Ids;
};

} // namespace Kelvo
