#include <gtest/gtest.h>

#include "core/reflection/GuidUtils.h"
#include "core/reflection/Reference.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

// Objects in the process registry, attached as a map would attach them.
class ReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTestTypes(); }

    void TearDown() override
    {
        for (auto& object : m_Registered)
            GetObjectRegistry().Unregister(*object);
    }

    template <class C>
    std::shared_ptr<C> Place(const MESK_GUID& id)
    {
        auto object = MakeTestObject<C>(&id);
        object->SetStateFlags(STATE_FLAG_ATTACHED, true);
        GetObjectRegistry().Register(object);
        m_Registered.push_back(object);
        return object;
    }

    std::vector<std::shared_ptr<CRttiClass>> m_Registered;
};

TEST_F(ReferenceTest, ResolvingUsesTheCacheWhileTheTargetIsAttached)
{
    MESK_GUID id = NewGuid();
    auto target = Place<CTestBase>(id);
    reference_ptr<CTestBase> reference(id);
    EXPECT_EQ(reference.Get(), target);

    // Out of the registry but still attached: the cache answers.
    GetObjectRegistry().Unregister(*target);
    EXPECT_EQ(reference.Get(), target);

    // Detached: the registry is asked again and knows nothing.
    target->SetStateFlags(STATE_FLAG_ATTACHED, false);
    EXPECT_EQ(reference.Get(), nullptr);
    target->SetStateFlags(STATE_FLAG_ATTACHED, true);
    EXPECT_EQ(reference.Get(), nullptr);

    // A reloaded object with the same id is found by the same reference.
    auto reloaded = Place<CTestDerived>(id);
    EXPECT_EQ(reference.Get(), reloaded);
}

TEST_F(ReferenceTest, ADetachedButRegisteredTargetIsReturnedAndLookedUpEachTime)
{
    MESK_GUID id = NewGuid();
    auto target = Place<CTestBase>(id);
    target->SetStateFlags(STATE_FLAG_ATTACHED, false);
    reference_ptr<CTestBase> reference(id);
    EXPECT_EQ(reference.Get(), target);
    EXPECT_EQ(reference.Get(), target);
}

TEST_F(ReferenceTest, ATargetOfAnotherClassResolvesToNothingEveryTime)
{
    MESK_GUID id = NewGuid();
    auto other = Place<CTestOther>(id);
    reference_ptr<CTestBase> reference(id);
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_EQ(reference.Get(), nullptr);
    reference_ptr<IHierarchyObject> any(id);
    EXPECT_EQ(any.Get(), other);
    reference_ptr<CRttiClass> base(id);
    EXPECT_EQ(base.Get(), other);

    // A copy into a reference to another class does not hand out the cached object.
    reference_ptr<CTestBase> copied(base);
    EXPECT_EQ(copied.Get(), nullptr);
}

TEST_F(ReferenceTest, CopiesShareTheCacheAndResetIndependently)
{
    MESK_GUID id = NewGuid();
    auto target = Place<CTestBase>(id);
    reference_ptr<CTestBase> first(id);
    ASSERT_EQ(first.Get(), target);
    reference_ptr<CTestBase> second = first;
    GetObjectRegistry().Unregister(*target);
    EXPECT_EQ(second.Get(), target);
    second.Reset();
    EXPECT_TRUE(second.IsNull());
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(first.Get(), target);
    first.DropCache();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(first.GetId(), id);
}

TEST_F(ReferenceTest, OnlyAnAttachedObjectMakesASetReference)
{
    MESK_GUID id = NewGuid();
    auto attached = Place<CTestBase>(id);
    reference_ptr<CTestBase> toAttached(attached);
    EXPECT_EQ(toAttached.GetId(), id);
    GetObjectRegistry().Unregister(*attached);
    EXPECT_EQ(toAttached.Get(), attached);

    auto loose = MakeTestObject<CTestBase>(&id);
    reference_ptr<CTestBase> toLoose(loose);
    EXPECT_TRUE(toLoose.IsNull());
    reference_ptr<CTestBase> toNothing(std::shared_ptr<CTestBase>{});
    EXPECT_TRUE(toNothing.IsNull());
}

TEST_F(ReferenceTest, TextFormsParseIdsWithAnEmptyCache)
{
    MESK_GUID id = NewGuid();
    auto target = Place<CTestBase>(id);
    std::string text = GuidToString(id);
    auto parsed = reference_ptr<CTestBase>::FromText(text);
    EXPECT_EQ(parsed.GetId(), id);
    EXPECT_EQ(parsed.ToString(), text);

    reference_ptr<CTestBase> assigned(id);
    ASSERT_EQ(assigned.Get(), target);
    EXPECT_TRUE(reference_ptr<CTestBase>::AssignFromText(assigned, "1:2:3"));
    EXPECT_TRUE(assigned.IsNull());
    GetObjectRegistry().Unregister(*target);
    EXPECT_TRUE(reference_ptr<CTestBase>::AssignFromText(assigned, text));
    EXPECT_EQ(assigned.Get(), nullptr);
    EXPECT_EQ(ReferenceFromText(text).GetId(), id);
}

} // namespace
} // namespace Kelvo::Test
