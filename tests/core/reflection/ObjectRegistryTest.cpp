#include <gtest/gtest.h>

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

} // namespace
} // namespace Kelvo
