#include <gtest/gtest.h>

#include "core/reflection/RttiClass.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

class RttiClassTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTestTypes(); }
};

TEST_F(RttiClassTest, AnObjectMadeByItsFactoryKnowsItselfAndItsId)
{
    MESK_GUID id;
    id.Data1 = 1234567;
    id.Data4[7] = 8;
    id.Qualifier = 1;
    const std::string name = "Panel";
    auto object = CTestBase::GetStaticTypeInfo()->CreateInstance(&id, &name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->LockSelf(), object);
    EXPECT_EQ(object->GetGUID(), id);
    EXPECT_EQ(object->GetObjectFlags(), 0u);
    EXPECT_EQ(object->GetStateFlags(), 0u);
    EXPECT_FALSE(object->IsFlag0Set());
    EXPECT_FALSE(object->IsDynamic());
    EXPECT_EQ(object->GetName(), "");
    EXPECT_EQ(object->GetClassName(), "CTestBase");
    EXPECT_EQ(object->GetTypeInfo(), CTestBase::GetStaticTypeInfo());
}

TEST_F(RttiClassTest, APrototypeBuiltInPlaceHasNoSelf)
{
    alignas(CTestBase) unsigned char memory[sizeof(CTestBase)];
    CRttiClass* prototype = Registration::ConstructObject<CTestBase>(memory);
    EXPECT_EQ(prototype->LockSelf(), nullptr);
    EXPECT_TRUE(prototype->GetGUID().IsNull());
    prototype->~CRttiClass();
}

TEST_F(RttiClassTest, KindTestsFollowTheClassTree)
{
    auto object = CTestDerived::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr);
    EXPECT_TRUE(object->IsKindOfType(CTestDerived::GetStaticTypeInfo()));
    EXPECT_TRUE(object->IsKindOfType(CTestBase::GetStaticTypeInfo()));
    EXPECT_TRUE(object->IsKindOfType(CRttiClass::GetStaticTypeInfo()));
    EXPECT_FALSE(object->IsKindOfType(CTestGrandChild::GetStaticTypeInfo()));
    EXPECT_FALSE(object->IsKindOfType(CTestOther::GetStaticTypeInfo()));
    EXPECT_FALSE(object->IsKindOfType(nullptr));
    EXPECT_TRUE(object->IsExactType(CTestDerived::GetStaticTypeInfo()));
    EXPECT_FALSE(object->IsExactType(CTestBase::GetStaticTypeInfo()));
}

TEST_F(RttiClassTest, FieldGroupsIncludeInheritedFieldsAndMatchExactly)
{
    auto derived = CTestDerived::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr);
    EXPECT_TRUE(derived->HasFieldGroup("Base group"));
    EXPECT_FALSE(derived->HasFieldGroup("base group"));
    auto plain = CRttiClass::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HasFieldGroup(""));
    EXPECT_TRUE(CRttiClass::GetStaticTypeInfo()->IsAbstract());
}

TEST_F(RttiClassTest, TheDynamicBitLeavesTheAttachedBitAlone)
{
    auto object = CTestBase::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr);
    for (bool attached : {false, true}) {
        object->SetStateFlags(STATE_FLAG_ATTACHED, attached);
        object->SetDynamic(true);
        EXPECT_TRUE(object->IsDynamic());
        object->SetDynamic(false);
        EXPECT_FALSE(object->IsDynamic());
        EXPECT_EQ(object->IsFlag0Set(), attached);
    }
    object->ClearStateFlags(STATE_FLAG_ATTACHED);
    EXPECT_EQ(object->GetStateFlags(), 0u);
}

} // namespace
} // namespace Kelvo::Test
