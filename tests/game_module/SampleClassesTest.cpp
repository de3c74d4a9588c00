// The game module's two sample classes, made by class name as maps make them.
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo {
namespace {

std::shared_ptr<CRttiClass> MakeSampleByClassName(const std::string& className)
{
    EXPECT_TRUE(CollectTypes());
    const std::shared_ptr<CClassTypeInfo> record = FindClassByName(className);
    if (!record)
        return nullptr;
    const MESK_GUID id{};
    const std::string name = "Sample";
    return record->CreateInstance(&id, &name);
}

TEST(SampleClasses, ThePanelsTestPropertyStartsAtFiveAndTakesText)
{
    std::shared_ptr<CRttiClass> object = MakeSampleByClassName("CMyPanel");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetTypeInfo()->GetName(), "CMyPanel");
    EXPECT_TRUE(std::dynamic_pointer_cast<CPanel>(object));

    std::shared_ptr<IProperty> property = object->FindProperty("TestProperty", "Test properties group");
    ASSERT_TRUE(property);
    EXPECT_EQ(property->GetIntValue(), 5);
    EXPECT_TRUE(property->SetText("12"));
    EXPECT_EQ(property->GetIntValue(), 12);
    EXPECT_EQ(property->GetText(), "12");
}

TEST(SampleClasses, TheHierarchyObjectAddsNothingToItsBase)
{
    std::shared_ptr<CRttiClass> object = MakeSampleByClassName("CMyHierarchyObject");
    ASSERT_TRUE(object);
    const std::shared_ptr<CClassTypeInfo> record = object->GetTypeInfo();
    EXPECT_EQ(record->GetName(), "CMyHierarchyObject");
    ASSERT_TRUE(record->GetBaseType());
    EXPECT_EQ(record->GetBaseType(), CHierarchyObject::GetStaticTypeInfo());
    EXPECT_EQ(record->GetOwnFieldCount(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<CHierarchyObject>(object));
}

} // namespace
} // namespace Kelvo
