#include <gtest/gtest.h>

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/Variant.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

class PropertyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CollectTestTypes();
        m_Slot = MakeTestObject<CTestSlot>();
    }

    std::shared_ptr<IProperty> Property(const char* name, const char* group = "")
    {
        auto property = m_Slot->FindProperty(name, group);
        EXPECT_NE(property, nullptr) << name;
        return property;
    }

    std::shared_ptr<CTestSlot> m_Slot;
};

TEST_F(PropertyTest, PropertiesAreMadeByIndexAndByName)
{
    auto type = CTestSlot::GetStaticTypeInfo();
    EXPECT_EQ(m_Slot->GetPropertyCount(), type->GetFieldCount());
    for (int i = 0; i < m_Slot->GetPropertyCount(); ++i) {
        auto property = m_Slot->GetProperty(i);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetField(), type->GetFieldAt(i));
        EXPECT_EQ(property->GetObject(), m_Slot);
        EXPECT_EQ(m_Slot->GetPropertyEditType(i), type->GetFieldAt(i)->GetEditType());
        EXPECT_EQ(property->IsVector(), type->GetFieldAt(i)->IsVector());
    }
    EXPECT_EQ(m_Slot->GetProperty(m_Slot->GetPropertyCount()), nullptr);
    EXPECT_EQ(m_Slot->GetPropertyEditType(-1), 0u);
    EXPECT_NE(m_Slot->GetProperty(0), m_Slot->GetProperty(0));

    EXPECT_EQ(m_Slot->FindProperty("Nothing", ""), nullptr);
    EXPECT_EQ(m_Slot->FindProperty("Count", ""), nullptr);
    auto count = m_Slot->FindProperty("Count", "Counts");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetFullName(), "Counts.Count");
    EXPECT_EQ(count->GetGroup(), "Counts");
    EXPECT_EQ(count->GetObjectClassName(), "CTestSlot");

    auto derived = CTestDerived::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr);
    auto inherited = derived->FindProperty("Value", "Base group");
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(inherited->GetField(), CTestBase::GetStaticTypeInfo()->FindField("Value", "Base group"));
    EXPECT_EQ(inherited->GetIntValue(), 3);
}

TEST_F(PropertyTest, OnlyARealChangeIsReportedOnceAfterTheWrite)
{
    auto count = Property("Count", "Counts");
    count->SetInt(0);
    EXPECT_TRUE(m_Slot->m_Reports.empty());
    count->SetInt(5);
    EXPECT_EQ(m_Slot->m_Reports, (std::vector<std::string>{"Counts.Count=5"}));
    count->SetString("5");
    count->SetFloat(5.0f);
    EXPECT_EQ(m_Slot->m_Reports.size(), 1u);
    count->SetFloat(6.7f);
    EXPECT_EQ(m_Slot->m_Count, 6);
    EXPECT_EQ(m_Slot->m_Reports.back(), "Counts.Count=6");

    auto bits = Property("Both Bits");
    bits->SetBool(true);
    EXPECT_EQ(m_Slot->m_Bits, 0x6u);
    EXPECT_EQ(m_Slot->m_Reports.back(), "Both Bits=1");
    bits->SetInt(1);
    EXPECT_EQ(m_Slot->m_Reports.size(), 3u);
}

TEST_F(PropertyTest, TypedSettersAndGettersConvertThroughTheMember)
{
    auto count = Property("Count", "Counts");
    count->SetCString("42abc");
    EXPECT_EQ(m_Slot->m_Count, 42);
    EXPECT_EQ(count->GetText(), "42");
    EXPECT_DOUBLE_EQ(count->GetDoubleValue(), 42.0);
    EXPECT_TRUE(count->GetBoolValue());
    EXPECT_EQ(count->GetVec2Value(), vec2());
    EXPECT_TRUE(count->SetText("7"));
    EXPECT_EQ(m_Slot->m_Count, 7);
    count->SetBool(true);
    EXPECT_EQ(m_Slot->m_Count, 7);
    EXPECT_FALSE(count->SetVariant(std::make_shared<CVariantValImpl<vec2>>(vec2(1, 1))));
    EXPECT_TRUE(count->SetVariant(std::make_shared<CVariantValImpl<double>>(-2.5)));
    EXPECT_EQ(m_Slot->m_Count, -2);
    EXPECT_FALSE(count->SetVariant(nullptr));

    auto copy = count->GetValue();
    m_Slot->m_Count = 100;
    int32_t then = 0;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetInt(&then));
    EXPECT_EQ(then, -2);
    EXPECT_FALSE(count->IsDefault());
    m_Slot->m_Count = 0;
    EXPECT_TRUE(count->IsDefault());

    auto angle = Property("Rotation");
    angle->SetFloat(0.5f);
    EXPECT_FLOAT_EQ(angle->GetFloatValue(), 0.5f);
    EXPECT_FLOAT_EQ(angle->GetDisplayScale(), 57.32484f);
    EXPECT_FLOAT_EQ(count->GetDisplayScale(), 1.0f);
    EXPECT_EQ(angle->GetPrecision(), 2);
    EXPECT_FLOAT_EQ(angle->GetStep(), 0.1f);
}

TEST_F(PropertyTest, ReferencePropertiesTakeTheLayerValueAsQualifier)
{
    m_Slot->m_Layer = 1;
    auto current = Property("Current Item");
    // Equal but for the qualifier the layer gives: a change.
    current->SetString(GuidToString(GetNullGuid()));
    EXPECT_EQ(m_Slot->m_Current.GetId().Qualifier, 1u);
    EXPECT_FALSE(m_Slot->m_Current.IsNull());
    EXPECT_EQ(m_Slot->m_Reports.size(), 1u);
    current->SetString(GuidToString(GetNullGuid()));
    EXPECT_EQ(m_Slot->m_Reports.size(), 1u);

    MESK_GUID id = NewGuid();
    current->SetId(id);
    id.Qualifier = 1;
    EXPECT_EQ(m_Slot->m_Current.GetId(), id);
    EXPECT_EQ(current->GetIdValue(), id);

    auto other = MakeTestObject<CTestSlot>();
    MESK_GUID otherId = NewGuid();
    other->m_Current.SetId(otherId);
    auto otherCurrent = other->FindProperty("Current Item", "");
    const MESK_GUID& first = current->GetIdValue();
    const MESK_GUID& second = otherCurrent->GetIdValue();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, otherId);

    EXPECT_EQ(current->GetTargetType(), CTestBase::GetStaticTypeInfo());
    EXPECT_TRUE(current->AcceptsType(CTestDerived::GetStaticTypeInfo()));
    EXPECT_FALSE(current->AcceptsType(CTestOther::GetStaticTypeInfo()));
    EXPECT_FALSE(current->AcceptsType(CRttiClass::GetStaticTypeInfo()));
    EXPECT_EQ(Property("Count", "Counts")->GetTargetType(), nullptr);
    EXPECT_FALSE(Property("Count", "Counts")->AcceptsType(CTestBase::GetStaticTypeInfo()));
}

TEST_F(PropertyTest, APropertyOfADestroyedObjectChangesNothing)
{
    auto count = Property("Count", "Counts");
    auto names = Property("Names");
    auto* base = static_cast<cFieldPropertyBase*>(count.get());
    EXPECT_TRUE(base->IsValid());
    m_Slot.reset();
    EXPECT_FALSE(base->IsValid());
    EXPECT_EQ(count->GetObject(), nullptr);
    EXPECT_EQ(count->GetName(), "Count");
    EXPECT_EQ(count->GetObjectClassName(), "");
    count->SetInt(5);
    EXPECT_FALSE(count->SetVariant(std::make_shared<CVariantValImpl<int>>(5)));
    EXPECT_TRUE(count->SetText("5"));
    EXPECT_EQ(count->GetIntValue(), 0);
    EXPECT_EQ(count->GetValue(), nullptr);
    EXPECT_FALSE(count->IsDefault());
    EXPECT_FALSE(names->InsertDefaultElement(0));
    EXPECT_FALSE(names->SetText("a|b"));
    EXPECT_EQ(names->GetElementCount(), 0);
    count->NotifyChanged();
}

TEST_F(PropertyTest, ListPropertiesEditElementsAndReportEachChange)
{
    auto numbers = Property("Numbers");
    EXPECT_TRUE(numbers->SetText("1|2"));
    EXPECT_TRUE(numbers->InsertDefaultElement(1));
    EXPECT_TRUE(numbers->SetElementText(0, "7"));
    EXPECT_TRUE(static_cast<cFieldPropertyBase*>(numbers.get())->InsertElementText(3, "9"));
    EXPECT_TRUE(numbers->MoveElementUp(3));
    EXPECT_FALSE(numbers->MoveElementUp(0));
    EXPECT_EQ(numbers->GetText(), "7|0|9|2");
    EXPECT_EQ(numbers->GetElementCount(), 4);
    EXPECT_EQ(m_Slot->m_Reports.size(), 5u);
    EXPECT_EQ(m_Slot->m_Reports.back(), "Numbers=7|0|9|2");

    int five = 5;
    EXPECT_FALSE(numbers->SetElement(0, &five, TYPE_ID_FLOAT));
    EXPECT_TRUE(numbers->SetElement(0, &five, TYPE_ID_INT32));
    EXPECT_FALSE(numbers->InsertElement(0, &five, TYPE_ID_STRING));
    int out = 0;
    EXPECT_FALSE(numbers->GetElement(0, &out, TYPE_ID_UINT32));
    EXPECT_TRUE(numbers->GetElement(0, &out, TYPE_ID_INT32));
    EXPECT_EQ(out, 5);
    MESK_GUID id;
    EXPECT_FALSE(numbers->GetElementId(0, id));
    EXPECT_FALSE(numbers->SetElementId(0, NewGuid()));
    EXPECT_EQ(m_Slot->m_Numbers, (std::vector<int>{5, 0, 9, 2}));
    EXPECT_TRUE(numbers->ResizeElements(1));
    EXPECT_TRUE(numbers->RemoveLastElement());
    EXPECT_FALSE(numbers->RemoveElement(0));
    EXPECT_TRUE(numbers->IsDefault());

    // Simple properties have no elements.
    auto count = Property("Count", "Counts");
    EXPECT_FALSE(count->InsertDefaultElement(0));
    EXPECT_EQ(count->GetElementCount(), 0);
}

TEST_F(PropertyTest, ReferenceListsTakeIdsWithTheLayerValue)
{
    m_Slot->m_Layer = 2;
    auto solution = Property("Solution Items");
    MESK_GUID a = NewGuid();
    MESK_GUID b = NewGuid();
    EXPECT_TRUE(solution->InsertElementId(0, a));
    EXPECT_TRUE(solution->InsertElementId(0, b));
    EXPECT_TRUE(solution->SetElementId(1, b));
    MESK_GUID out;
    EXPECT_TRUE(solution->GetElementId(1, out));
    b.Qualifier = 2;
    EXPECT_EQ(out, b);
    EXPECT_FALSE(solution->GetElementId(2, out));
    std::string text;
    EXPECT_TRUE(solution->GetElementText(0, text));
    EXPECT_EQ(text, GuidToString(b));
    EXPECT_EQ(m_Slot->m_Reports.size(), 3u);

    MESK_GUID moved = NewGuid();
    static_cast<cFieldPropertyBase*>(solution.get())->RemapIds(GuidMap{{b, moved}});
    EXPECT_EQ(m_Slot->m_Solution[0].GetId(), moved);
}

TEST_F(PropertyTest, FieldAttributesAreReported)
{
    auto texture = Property("Texture");
    EXPECT_TRUE(texture->IsFileName());
    EXPECT_FALSE(texture->IsFontName());
    EXPECT_FALSE(texture->IsString14());
    EXPECT_TRUE(texture->IsFlag1());
    EXPECT_TRUE(texture->HasFlags(FIELD_FLAG_MARKED | FIELD_FLAG_DEGREES));
    EXPECT_FALSE(texture->HasFlags(FIELD_FLAG_DEGREES));
    EXPECT_EQ(texture->GetEditType(), EDIT_TYPE_FILE_NAME);
    EXPECT_EQ(texture->GetValueKind(), TYPE_ID_STRING);
    EXPECT_EQ(texture->GetSubPropertyCount(), 0);
    EXPECT_FALSE(texture->HasMixedValues());
    EXPECT_FALSE(texture->HasValueList());
    EXPECT_EQ(texture->GetValueList(), nullptr);
    texture->ChooseFromValueList(0);
    EXPECT_EQ(texture->GetExtraText(), "");
    EXPECT_TRUE(Property("Names")->IsFileName());
    EXPECT_EQ(Property("Names")->GetEditType(), EDIT_TYPE_FILE_NAME | EDIT_TYPE_VECTOR);

    auto event = Property("OnSolved", "Events");
    EXPECT_EQ(event->GetEditType(), EDIT_TYPE_EVENT);
    EXPECT_EQ(event->GetText(), "");
    quaternion buffer{1, 2, 3, 4};
    EXPECT_EQ(&event->GetQuaternionValue(buffer), &buffer);
}

TEST_F(PropertyTest, EqualityComparesTheFieldAcrossObjects)
{
    auto other = MakeTestObject<CTestSlot>();
    auto mine = std::static_pointer_cast<cFieldPropertyBase>(Property("Count", "Counts"));
    auto theirs = other->FindProperty("Count", "Counts");
    EXPECT_TRUE(mine->IsEqual(*theirs));
    other->m_Count = 3;
    EXPECT_FALSE(mine->IsEqual(*theirs));
    EXPECT_FALSE(mine->IsEqual(*Property("Rotation")));
    std::string text;
    EXPECT_TRUE(mine->GetValueText(text));
    EXPECT_EQ(text, "0");
}

TEST_F(PropertyTest, APlainReflectedObjectChangesWithoutReport)
{
    auto object = MakeTestObject<CTestBase>();
    auto value = object->FindProperty("Value", "Base group");
    value->SetInt(11);
    EXPECT_EQ(object->m_Value, 11);
    value->NotifyChanged();
}

} // namespace
} // namespace Kelvo::Test
