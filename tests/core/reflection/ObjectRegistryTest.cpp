#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "core/reflection/GuidTable.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo {
namespace {

class ObjectRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { Kelvo::Test::CollectTestTypes(); }

    static std::shared_ptr<CRttiClass> MakeObject(const MESK_GUID& id)
    {
        return Kelvo::Test::CTestBase::GetStaticTypeInfo()->CreateInstance(&id, nullptr);
    }

    CObjectRegistry m_Registry;
};

TEST_F(ObjectRegistryTest, RegisteredObjectsAreFoundByIdWithoutBeingKeptAlive)
{
    MESK_GUID id = NewGuid();
    auto object = MakeObject(id);
    m_Registry.Register(object);
    EXPECT_TRUE(m_Registry.Contains(id));
    EXPECT_EQ(m_Registry.Find(id), object);

    std::weak_ptr<CRttiClass> watch = object;
    object.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(m_Registry.Find(id), nullptr);
    EXPECT_TRUE(m_Registry.Contains(id));
}

TEST_F(ObjectRegistryTest, ReservedIdsAreKnownButFindNothing)
{
    MESK_GUID id = NewGuid();
    EXPECT_FALSE(m_Registry.Contains(id));
    m_Registry.Reserve(id);
    EXPECT_TRUE(m_Registry.Contains(id));
    EXPECT_EQ(m_Registry.Find(id), nullptr);

    auto object = MakeObject(id);
    m_Registry.Register(object);
    EXPECT_EQ(m_Registry.Find(id), object);
    m_Registry.Reserve(id);
    EXPECT_EQ(m_Registry.Find(id), nullptr);
}

TEST_F(ObjectRegistryTest, ALaterRegistrationReplacesAndUnregisteringErases)
{
    MESK_GUID id = NewGuid();
    auto first = MakeObject(id);
    auto second = MakeObject(id);
    m_Registry.Register(first);
    m_Registry.Register(second);
    EXPECT_EQ(m_Registry.Find(id), second);
    m_Registry.Unregister(*first);
    EXPECT_FALSE(m_Registry.Contains(id));
    m_Registry.Register(nullptr);
}

TEST_F(ObjectRegistryTest, IdsDifferingInOneByteAreDistinctAndTheNullIdIsAKey)
{
    MESK_GUID a = NewGuid();
    MESK_GUID b = a;
    b.Qualifier ^= 1;
    auto objectA = MakeObject(a);
    auto objectNull = MakeObject(MESK_GUID{});
    m_Registry.Register(objectA);
    m_Registry.Register(objectNull);
    EXPECT_EQ(m_Registry.Find(a), objectA);
    EXPECT_EQ(m_Registry.Find(b), nullptr);
    EXPECT_EQ(m_Registry.Find(GetNullGuid()), objectNull);
}

TEST_F(ObjectRegistryTest, TheProcessRegistryServesTheLookup)
{
    MESK_GUID id = NewGuid();
    auto object = MakeObject(id);
    GetObjectRegistry().Register(object);
    EXPECT_EQ(FindRegisteredObject(id), object);
    GetObjectRegistry().Unregister(*object);
    EXPECT_EQ(FindRegisteredObject(id), nullptr);
}

TEST_F(ObjectRegistryTest, AReservationIsFilledByItsRegistrationWhereverItsEntryMoved)
{
    const MESK_GUID taken = NewGuid();
    auto holder = MakeObject(taken);
    m_Registry.Register(holder);
    std::vector<MESK_GUID> ids{NewGuid(), taken, NewGuid(), NewGuid()};
    ids.push_back(ids[0]); // given twice: the second is taken by the first
    std::vector<CIdReservation> reservations;
    const uint64_t before = m_Registry.GetGeneration();
    m_Registry.TryReserve(ids, reservations);
    EXPECT_EQ(m_Registry.GetGeneration(), before + 1) << "one write for the whole list";
    ASSERT_EQ(reservations.size(), ids.size());
    EXPECT_EQ(std::vector<bool>({reservations[0].IsMade(), reservations[1].IsMade(), reservations[2].IsMade(),
                                 reservations[3].IsMade(), reservations[4].IsMade()}),
              std::vector<bool>({true, false, true, true, false}));
    EXPECT_EQ(m_Registry.Find(taken), holder) << "a taken id keeps its object";

    auto first = MakeObject(ids[0]);
    m_Registry.Register(reservations[0], first);
    EXPECT_EQ(m_Registry.Find(ids[0]), first);

    // The table grows: entries move to other places.
    for (int i = 0; i < 500; ++i)
        m_Registry.Reserve(NewGuid());
    auto second = MakeObject(ids[2]);
    m_Registry.Register(reservations[2], second);
    EXPECT_EQ(m_Registry.Find(ids[2]), second);

    // An erased entry: the registration makes it again.
    m_Registry.Unregister(*MakeObject(ids[3]));
    EXPECT_FALSE(m_Registry.Contains(ids[3]));
    auto third = MakeObject(ids[3]);
    m_Registry.Register(reservations[3], third);
    EXPECT_EQ(m_Registry.Find(ids[3]), third);
    for (const auto& object : {first, second, third})
        EXPECT_EQ(m_Registry.Find(object->GetGUID()), object);
}

TEST_F(ObjectRegistryTest, ReleasingReservationsDropsOnlyEntriesWithoutALiveObject)
{
    std::vector<MESK_GUID> ids{NewGuid(), NewGuid(), NewGuid(), NewGuid()};
    std::vector<CIdReservation> reservations;
    m_Registry.TryReserve(ids, reservations);
    auto kept = MakeObject(ids[0]);
    m_Registry.Register(reservations[0], kept);
    m_Registry.Register(reservations[1], MakeObject(ids[1])); // dies at once
    auto moved = MakeObject(ids[2]);
    m_Registry.Unregister(*moved);
    m_Registry.Register(moved); // the entry was made again elsewhere
    // ids[3] was never filled.
    m_Registry.ReleaseReserved(reservations);
    EXPECT_EQ(m_Registry.Find(ids[0]), kept);
    EXPECT_FALSE(m_Registry.Contains(ids[1]));
    EXPECT_EQ(m_Registry.Find(ids[2]), moved);
    EXPECT_FALSE(m_Registry.Contains(ids[3]));
    EXPECT_EQ(m_Registry.GetEntryCount(), 2u);
}

TEST(GuidTable, AnswersAsAnOrderedMapThroughGrowthAndErasures)
{
    std::mt19937 random(99);
    std::vector<MESK_GUID> ids;
    for (int i = 0; i < 300; ++i) {
        MESK_GUID id;
        id.Data1 = static_cast<uint32_t>(i / 3); // neighbours differing in one number
        id.Qualifier = static_cast<uint32_t>(i % 3);
        ids.push_back(id);
    }
    CGuidTable<int> table;
    std::map<MESK_GUID, int> model;
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
    for (int step = 0; step < 20000; ++step) {
        const MESK_GUID& id = ids[pick(random)];
        switch (step % 3) {
        case 0:
            table[id] = step;
            model[id] = step;
            break;
        case 1:
            EXPECT_EQ(table.Erase(id), model.erase(id) == 1);
            break;
        default: {
            const int* found = table.Find(id);
            auto it = model.find(id);
            ASSERT_EQ(found != nullptr, it != model.end());
            if (found) {
                EXPECT_EQ(*found, it->second);
            }
        }
        }
        ASSERT_EQ(table.Size(), model.size());
    }
    for (const auto& [id, value] : model) {
        const size_t index = table.IndexOf(id);
        ASSERT_TRUE(table.Holds(index, id));
        EXPECT_EQ(table.At(index), value);
    }
}

} // namespace
} // namespace Kelvo
