#include "core/hierarchy/ReservedIds.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo {
namespace {

// Stored ids with their reservations in the process registry, as a load makes them.
struct SReserved
{
    std::vector<MESK_GUID> stored;
    std::vector<CIdReservation> reservations;

    explicit SReserved(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            stored.push_back(NewGuid());
        GetObjectRegistry().TryReserve(stored, reservations);
    }
};

TEST(ReservedIds, RecordsInTheTablesOrderOrNotFindTheirReservation)
{
    const size_t entriesBefore = GetObjectRegistry().GetEntryCount();
    {
        SReserved ids(6);
        CReservedIds reserved;
        for (size_t i = 0; i < ids.stored.size(); ++i)
            reserved.Add(ids.stored[i], ids.reservations[i]);
        // In order, then skipping a subtree, then back, then an id the table lacks.
        for (size_t i : {0u, 1u, 4u, 5u, 2u, 3u, 3u, 0u}) {
            const CIdReservation* found = reserved.Find(ids.stored[i]);
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(found->GetId(), ids.stored[i]) << i;
        }
        EXPECT_EQ(reserved.Find(NewGuid()), nullptr);
        EXPECT_EQ(GetObjectRegistry().GetEntryCount(), entriesBefore + 6);
    }
    EXPECT_EQ(GetObjectRegistry().GetEntryCount(), entriesBefore) << "ids no object took are released";
}

} // namespace
} // namespace Kelvo
