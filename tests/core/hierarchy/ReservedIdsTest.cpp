#include "core/hierarchy/ReservedIds.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"

#include <gtest/gtest.h>

#include <set>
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

TEST(ReservedIds, RecordsInTheTablesOrderOrNotClaimTheirReservation)
{
    const size_t entriesBefore = GetObjectRegistry().GetEntryCount();
    {
        SReserved ids(6);
        CReservedIds reserved;
        for (size_t i = 0; i < ids.stored.size(); ++i)
            reserved.Add(ids.stored[i], ids.reservations[i]);
        // In order, then skipping a subtree, then back.
        for (size_t i : {0u, 1u, 4u, 5u, 2u, 3u}) {
            CIdReservation claimed;
            ASSERT_TRUE(reserved.Claim(ids.stored[i], claimed)) << i;
            EXPECT_EQ(claimed.GetId(), ids.stored[i]) << i;
        }
        CIdReservation none;
        EXPECT_FALSE(reserved.Claim(NewGuid(), none)) << "an id the table lacks";
        EXPECT_FALSE(none.IsMade());
        EXPECT_EQ(GetObjectRegistry().GetEntryCount(), entriesBefore + 6);
    }
    EXPECT_EQ(GetObjectRegistry().GetEntryCount(), entriesBefore) << "ids no object took are released";
}

TEST(ReservedIds, EachRecordOfAnIdTakesAnEntryOfItsOwn)
{
    const size_t entriesBefore = GetObjectRegistry().GetEntryCount();
    {
        // The table lists X twice (the later entry reserved under a fresh
        // id), Y once; records come as X, Y, X, Y, and out of order X again.
        SReserved ids(2);
        const MESK_GUID x = ids.stored[0];
        const MESK_GUID y = ids.stored[1];
        CIdReservation later;
        GetObjectRegistry().Reserve(NewGuid(), later);
        CReservedIds reserved;
        reserved.Add(x, ids.reservations[0]);
        reserved.Add(y, ids.reservations[1]);
        reserved.Add(x, later);
        std::vector<MESK_GUID> given;
        for (const MESK_GUID& record : {x, y, x, y, x}) {
            CIdReservation claimed;
            ASSERT_TRUE(reserved.Claim(record, claimed));
            EXPECT_TRUE(claimed.IsMade());
            given.push_back(claimed.GetId());
        }
        EXPECT_EQ(given[0], x);
        EXPECT_EQ(given[1], y);
        EXPECT_EQ(given[2], later.GetId());
        const std::set<MESK_GUID> distinct(given.begin(), given.end());
        EXPECT_EQ(distinct.size(), given.size()) << "every record has an id of its own";
        EXPECT_EQ(GetObjectRegistry().GetEntryCount(), entriesBefore + 5);
    }
    EXPECT_EQ(GetObjectRegistry().GetEntryCount(), entriesBefore) << "the extra ids are released too";
}

} // namespace
} // namespace Kelvo
