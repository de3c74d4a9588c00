#include <gtest/gtest.h>

#include <set>

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

class ClassRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTestTypes(); }
};

// A class record made at run time, taken out of the registry when the test ends.
struct STemporaryClass
{
    STemporaryClass(const std::string& name, ObjectFactory factory, const SClassRoutines* routines)
        : Record(RegisterClass(name, sizeof(CTestBase), alignof(CTestBase), factory,
                               &Registration::ConstructObject<CTestBase>, routines, 0)),
          Guard(Record)
    {
    }
    std::shared_ptr<CClassTypeInfo> Record;
    TypeRegistration Guard;
};

bool DeclareOneField(const std::shared_ptr<CClassTypeInfo>& type)
{
    CClassDeclaration<CTestBase> c(type);
    return c.Field<&CTestBase::m_Value>("Twin").Added() != nullptr;
}

// The twin has no parent to link.
const SClassRoutines kTwinRoutines = {[](const std::shared_ptr<CClassTypeInfo>&) { return true; }, &DeclareOneField};

TEST_F(ClassRegistryTest, EveryRecordMadeByTheProgramIsRegisteredUnderItsName)
{
    int classes = 0;
    for (CTypeInfo* record = CTypeInfo::GetFirstRecord(); record; record = record->GetNextRecord()) {
        EXPECT_TRUE(record->IsRegistered()) << record->GetName();
        EXPECT_EQ(FindTypeByName(record->GetName()).get(), record) << record->GetName();
        EXPECT_TRUE(record->IsInitialised()) << record->GetName();
        classes += record->IsClassType() ? 1 : 0;
    }
    EXPECT_GT(classes, 0);
    for (const char* engineClass : {"CRttiClass"})
        EXPECT_NE(FindClassByName(engineClass), nullptr) << engineClass;
}

TEST_F(ClassRegistryTest, ValueTypesHaveFixedIdsAndKinds)
{
    struct SCase
    {
        const char* Name;
        int TypeId;
        int ValueKind;
    };
    const SCase cases[] = {{"void", 1, 0},   {"bool", 2, 5},    {"byte", 3, 0},  {"char", 4, 0},
                           {"int16", 5, 0},  {"uint16", 6, 0},  {"int32", 7, 2}, {"uint32", 8, 2},
                           {"float", 9, 3},  {"double", 10, 4}, {"TNone", 0, 0}, {"string", 11, 6},
                           {"vec2", 14, 8},  {"vec3", 15, 9},   {"color", 16, 11}, {"quaternion", 17, 10},
                           {"SDragGestureEventInfo", 0, 1}, {"SGrabGestureEventInfo", 0, 1}};
    for (const SCase& c : cases) {
        auto type = FindTypeByName(c.Name);
        ASSERT_NE(type, nullptr) << c.Name;
        EXPECT_FALSE(type->IsClassType()) << c.Name;
        EXPECT_EQ(type->GetTypeId(), c.TypeId) << c.Name;
        EXPECT_EQ(type->GetValueKind(), c.ValueKind) << c.Name;
    }
    EXPECT_EQ(FindTypeByName("string")->GetInstanceSize(), sizeof(std::string));
    for (auto& type : CRTTISystem::Get()->GetRegisteredTypes()) {
        EXPECT_NE(type->GetTypeId(), 12) << type->GetName();
        EXPECT_NE(type->GetTypeId(), 13) << type->GetName();
    }
}

TEST_F(ClassRegistryTest, ClassLookupIsExactAndLeavesValueTypesOut)
{
    EXPECT_EQ(FindClassByName("CTestBase"), CTestBase::GetStaticTypeInfo());
    EXPECT_EQ(FindClassByName("ctestbase"), nullptr);
    EXPECT_EQ(FindClassByName("CTestBase "), nullptr);
    EXPECT_EQ(FindClassByName("int32"), nullptr);
    EXPECT_NE(FindTypeByName("int32"), nullptr);
    EXPECT_EQ(FindClassByName("CNoSuchClass"), nullptr);
}

TEST_F(ClassRegistryTest, RenamedClassesAreFoundByTheirOldNames)
{
    std::unique_ptr<STemporaryClass> standIn;
    if (!FindTypeByName("CNonWideScene2D")) {
        standIn = std::make_unique<STemporaryClass>("CNonWideScene2D", nullptr, &kTwinRoutines);
        CollectTestTypes();
    }
    auto current = FindClassByName("CNonWideScene2D");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(FindClassByName("CScene2D"), current);
    EXPECT_EQ(FindTypeByName("CScene2D"), nullptr);
    EXPECT_EQ(FindClassByName("cscene2d"), nullptr);
}

TEST_F(ClassRegistryTest, DerivationIsReadFromTheNumbering)
{
    auto base = CTestBase::GetStaticTypeInfo();
    auto derived = CTestDerived::GetStaticTypeInfo();
    auto grandChild = CTestGrandChild::GetStaticTypeInfo();
    auto other = CTestOther::GetStaticTypeInfo();
    auto root = CRttiClass::GetStaticTypeInfo();

    EXPECT_TRUE(base->IsDerivedFrom(base.get()));
    EXPECT_TRUE(grandChild->IsDerivedFrom(base.get()));
    EXPECT_TRUE(grandChild->IsDerivedFrom(root.get()));
    EXPECT_FALSE(base->IsDerivedFrom(grandChild.get()));
    EXPECT_FALSE(other->IsDerivedFrom(base.get()));
    EXPECT_FALSE(base->IsDerivedFrom(nullptr));

    EXPECT_EQ(base->GetDerivationDistance(base.get()), 0);
    EXPECT_EQ(grandChild->GetDerivationDistance(base.get()), 2);
    EXPECT_EQ(derived->GetDerivationDistance(root.get()), 2);
    EXPECT_EQ(grandChild->GetDerivationDistance(other.get()), -1);
    EXPECT_EQ(base->GetDerivationDistance(derived.get()), -1);

    EXPECT_TRUE(base->IsSameType(base.get()));
    EXPECT_FALSE(derived->IsSameType(base.get()));
    EXPECT_EQ(base->GetBaseType(), root);
    EXPECT_EQ(derived->GetDepth(), 2);
    EXPECT_EQ(derived->GetChildCount(), 1);
    EXPECT_EQ(derived->GetChild(0), grandChild);
    EXPECT_EQ(derived->GetChild(1), nullptr);
    EXPECT_EQ(base->GetDescendantCount(), 2);
}

TEST_F(ClassRegistryTest, NumberingStaysConsistentWhenARecordLeaves)
{
    auto base = CTestBase::GetStaticTypeInfo();
    auto grandChild = CTestGrandChild::GetStaticTypeInfo();
    {
        STemporaryClass extra("CTestExtraRoot", nullptr, &kTwinRoutines);
        CollectTestTypes();
        EXPECT_TRUE(extra.Record->IsRegistered());
    }
    EXPECT_TRUE(grandChild->IsDerivedFrom(base.get()));
    EXPECT_EQ(grandChild->GetDerivationDistance(base.get()), 2);
    EXPECT_FALSE(CTestOther::GetStaticTypeInfo()->IsDerivedFrom(base.get()));
    EXPECT_EQ(FindTypeByName("CTestExtraRoot"), nullptr);
}

TEST_F(ClassRegistryTest, TheLaterMadeOfTwoRecordsWithOneNameWins)
{
    STemporaryClass first("CTestTwin", nullptr, &kTwinRoutines);
    STemporaryClass second("CTestTwin", nullptr, &kTwinRoutines);
    CollectTestTypes();

    EXPECT_EQ(FindClassByName("CTestTwin"), second.Record);
    EXPECT_TRUE(second.Record->IsRegistered());
    EXPECT_FALSE(first.Record->IsRegistered());
    // The loser is still declared against a prototype, once.
    EXPECT_TRUE(first.Record->IsInitialised());
    EXPECT_EQ(first.Record->GetFieldCount(), 1);
    CollectTestTypes();
    EXPECT_EQ(first.Record->GetFieldCount(), 1);
}

TEST_F(ClassRegistryTest, CreateInstanceCountsCreatedAndLiveObjects)
{
    auto type = CTestBase::GetStaticTypeInfo();
    uint32_t created = type->GetCreatedCount();
    uint32_t live = type->GetLiveCount();
    auto object = type->CreateInstance(nullptr, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(type->GetCreatedCount(), created + 1);
    EXPECT_EQ(type->GetLiveCount(), live + 1);
    object.reset();
    EXPECT_EQ(type->GetCreatedCount(), created + 1);
    EXPECT_EQ(type->GetLiveCount(), live);
}

TEST_F(ClassRegistryTest, NoInstancesFlagOrMissingFactoryGivesNothingAndCountsNothing)
{
    auto noInstances = CTestNoInstances::GetStaticTypeInfo();
    EXPECT_EQ(noInstances->CreateInstance(nullptr, nullptr), nullptr);
    EXPECT_EQ(noInstances->GetCreatedCount(), 0u);
    EXPECT_EQ(noInstances->GetLiveCount(), 0u);

    STemporaryClass noFactory("CTestNoFactory", nullptr, &kTwinRoutines);
    EXPECT_EQ(noFactory.Record->CreateInstance(nullptr, nullptr), nullptr);
    EXPECT_EQ(noFactory.Record->GetCreatedCount(), 0u);
    EXPECT_EQ(noFactory.Record->GetLiveCount(), 0u);
}

TEST_F(ClassRegistryTest, AClassLargerThanTheBufferGetsACountedPrototype)
{
    auto type = CTestLarge::GetStaticTypeInfo();
    ASSERT_GT(type->GetInstanceSize(), 4096u);
    EXPECT_TRUE(type->IsInitialised());
    EXPECT_GE(type->GetCreatedCount(), 1u);
    EXPECT_EQ(type->GetLiveCount(), 0u);
    EXPECT_NE(type->FindField("Count"), nullptr);
    uint32_t created = type->GetCreatedCount();
    alignas(64) static unsigned char buffer[4096];
    EXPECT_TRUE(type->CheckDefaults(buffer, sizeof(buffer)));
    EXPECT_EQ(type->GetCreatedCount(), created + 1);
    EXPECT_EQ(type->GetLiveCount(), 0u);
}

} // namespace
} // namespace Kelvo::Test
