#include <gtest/gtest.h>

#include "core/reflection/GuidUtils.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FieldImpl.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

class FieldImplTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTestTypes(); }

    static std::shared_ptr<CClassField> Field(const std::shared_ptr<CClassTypeInfo>& type, const char* fullName)
    {
        auto field = type->FindFieldByFullName(fullName);
        EXPECT_NE(field, nullptr) << fullName;
        return field;
    }
};

TEST_F(FieldImplTest, MembersReadAndPrintTheirTextForms)
{
    struct SCase
    {
        const char* Field;
        const char* Text;
        const char* Printed;
    };
    const SCase cases[] = {
        {"Test properties group.TestProperty", "12abc", "12"},
        {"Test properties group.TestProperty", "abc", "0"},
        {"Test properties group.TestProperty", "-5", "-5"},
        {"Uint", "-1", "-1"},
        {"Bool", "TRUE", "1"},
        {"Bool", "yes", "0"},
        {"Bool", "2", "0"},
        {"Bool", "", "0"},
        {"Float", "0.1", "0.1"},
        {"Float", "2.5", "2.5"},
        {"String", "any text|kept", "any text|kept"},
        {"Vec2", "1.5:-2", "1.5:-2"},
        {"Vec3", "1:2", "0:0:0"},
        {"Color", "1:0:0", "0:0:0:0"},
        {"Color", "1:0:0:1", "1:0:0:1"},
        {"Enabled", "true", "1"},
        {"Enabled", "0", "0"},
    };
    auto type = CTestFields::GetStaticTypeInfo();
    for (const SCase& c : cases) {
        auto object = MakeTestObject<CTestFields>();
        auto field = Field(type, c.Field);
        EXPECT_TRUE(field->LoadFromText(object.get(), c.Text, 0)) << c.Field << " " << c.Text;
        std::string printed;
        EXPECT_TRUE(field->GetValueText(object.get(), printed)) << c.Field;
        EXPECT_EQ(printed, c.Printed) << c.Field << " " << c.Text;
    }
    auto object = MakeTestObject<CTestFields>();
    EXPECT_TRUE(Field(type, "Color")->LoadFromText(object.get(), "1:0:0:1", 0));
    EXPECT_EQ(object->m_Color, color(1, 0, 0, 1));
}

TEST_F(FieldImplTest, QuaternionsHaveNoTextOrBinaryForm)
{
    auto object = MakeTestObject<CTestFields>();
    object->m_Quaternion = quaternion{1, 2, 3, 4};
    auto field = Field(CTestFields::GetStaticTypeInfo(), "Quaternion");
    std::string text;
    EXPECT_FALSE(field->LoadFromText(object.get(), "0:0:0:1", 0));
    EXPECT_FALSE(field->SetFromText(object.get(), "0:0:0:1", 0, GuidMap{}));
    EXPECT_FALSE(field->GetValueText(object.get(), text));
    CMemoryStreamWriter writer;
    EXPECT_EQ(field->WriteBinary(object.get(), writer), 0);
    EXPECT_EQ(object->m_Quaternion, (quaternion{1, 2, 3, 4}));
}

TEST_F(FieldImplTest, BinaryFormsHaveFixedSizesAndReadBack)
{
    struct SCase
    {
        const char* Field;
        const char* Text;
        int Size;
    };
    const SCase cases[] = {{"Test properties group.TestProperty", "-7", 4},
                           {"Uint", "123", 4},
                           {"Float", "2.5", 4},
                           {"Bool", "1", 1},
                           {"Vec2", "1:2", 8},
                           {"Vec3", "1:2:3", 12},
                           {"Color", "0.5:0.25:1:0", 16},
                           {"String", "hello", 4 + 5},
                           {"String", "", 4},
                           {"Enabled", "1", 0}};
    auto type = CTestFields::GetStaticTypeInfo();
    for (const SCase& c : cases) {
        auto source = MakeTestObject<CTestFields>();
        auto target = MakeTestObject<CTestFields>();
        auto field = Field(type, c.Field);
        field->LoadFromText(source.get(), c.Text, 0);
        CMemoryStreamWriter writer;
        EXPECT_EQ(field->WriteBinary(source.get(), writer), c.Size) << c.Field;
        EXPECT_EQ(writer.GetData().size(), static_cast<size_t>(c.Size)) << c.Field;
        CMemoryStreamReader reader(&writer.GetData());
        EXPECT_EQ(field->ReadBinary(target.get(), reader), c.Size) << c.Field;
        if (c.Size) {
            EXPECT_TRUE(field->EqualsInObjects(source.get(), field.get(), target.get())) << c.Field;
        }
    }
}

TEST_F(FieldImplTest, AShortReadLeavesTheMemberAsItWas)
{
    auto object = MakeTestObject<CTestFields>();
    object->m_Vec2 = vec2(3, 4);
    object->m_String = "kept";
    auto type = CTestFields::GetStaticTypeInfo();
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    CMemoryStreamReader vecReader(bytes, sizeof(bytes));
    EXPECT_EQ(Field(type, "Vec2")->ReadBinary(object.get(), vecReader), 5);
    EXPECT_EQ(object->m_Vec2, vec2(3, 4));
    // A declared length beyond the data is cut to what is there.
    const uint8_t text[] = {200, 0, 0, 0, 'a', 'b'};
    CMemoryStreamReader textReader(text, sizeof(text));
    EXPECT_EQ(Field(type, "String")->ReadBinary(object.get(), textReader), 6);
    EXPECT_EQ(object->m_String, "ab");
}

TEST_F(FieldImplTest, ReferencesKeepTheWordInMemoryButNotInTheirText)
{
    auto slot = MakeTestObject<CTestSlot>();
    auto field = Field(CTestSlot::GetStaticTypeInfo(), "Current Item");
    EXPECT_EQ(field->GetEditType(), EDIT_TYPE_REFERENCE);
    EXPECT_EQ(field->GetValueTypeId(), TYPE_ID_REFERENCE);
    EXPECT_EQ(field->GetValueType(), CTestBase::GetStaticTypeInfo());

    MESK_GUID id = NewGuid();
    std::string text = GuidToString(id);
    EXPECT_TRUE(field->LoadFromText(slot.get(), text, 1));
    EXPECT_EQ(slot->m_Current.GetId().Qualifier, 1u);
    std::string printed;
    EXPECT_TRUE(field->GetValueText(slot.get(), printed));
    EXPECT_EQ(printed, text);

    CMemoryStreamWriter writer;
    EXPECT_EQ(field->WriteBinary(slot.get(), writer), 20);
    auto copy = MakeTestObject<CTestSlot>();
    CMemoryStreamReader reader(&writer.GetData());
    EXPECT_EQ(field->ReadBinary(copy.get(), reader), 20);
    EXPECT_EQ(copy->m_Current.GetId(), slot->m_Current.GetId());

    // The null id's text on a map layer still names an id, one that resolves to nothing.
    EXPECT_TRUE(field->LoadFromText(slot.get(), GuidToString(GetNullGuid()), 1));
    EXPECT_FALSE(slot->m_Current.IsNull());
    EXPECT_EQ(slot->m_Current.Get(), nullptr);
}

TEST_F(FieldImplTest, ReferenceSettersRemapAndDropTheCache)
{
    MESK_GUID oldId = NewGuid();
    MESK_GUID newId = NewGuid();
    auto target = MakeTestObject<CTestBase>();
    target->SetGUID(oldId);
    target->SetStateFlags(STATE_FLAG_ATTACHED, true);
    GetObjectRegistry().Register(target);

    auto slot = MakeTestObject<CTestSlot>();
    auto field = Field(CTestSlot::GetStaticTypeInfo(), "Current Item");
    GuidMap map{{oldId, newId}};
    EXPECT_TRUE(field->SetFromText(slot.get(), GuidToString(oldId), 0, map));
    EXPECT_EQ(slot->m_Current.GetId(), newId);

    reference_ptr<CTestBase> resolved(oldId);
    ASSERT_EQ(resolved.Get(), target);
    EXPECT_TRUE(field->SetValueRaw(slot.get(), static_cast<const base_reference_ptr*>(&resolved), 3));
    EXPECT_EQ(slot->m_Current.GetId().Qualifier, 3u);
    EXPECT_EQ(slot->m_Current.Get(), nullptr);

    EXPECT_TRUE(field->SetValueRaw(slot.get(), static_cast<const base_reference_ptr*>(&resolved), 0));
    ASSERT_EQ(slot->m_Current.Get(), target);
    field->RemapIds(slot.get(), map);
    EXPECT_EQ(slot->m_Current.GetId(), newId);
    EXPECT_EQ(slot->m_Current.Get(), nullptr);
    GetObjectRegistry().Unregister(*target);
}

TEST_F(FieldImplTest, VariantsSetAndCompareMembersOnlyWhenTheyConvert)
{
    auto object = MakeTestObject<CTestFields>();
    object->m_Int = 4;
    auto type = CTestFields::GetStaticTypeInfo();
    auto intField = Field(type, "Test properties group.TestProperty");

    CVariantValImpl<std::string> text("12");
    EXPECT_FALSE(intField->EqualsVariant(object.get(), &text, 0));
    EXPECT_TRUE(intField->SetFromVariant(object.get(), &text, 0));
    EXPECT_EQ(object->m_Int, 12);
    EXPECT_TRUE(intField->EqualsVariant(object.get(), &text, 0));

    CVariantValImpl<bool> flag(true);
    EXPECT_FALSE(intField->SetFromVariant(object.get(), &flag, 0));
    EXPECT_FALSE(intField->EqualsVariant(object.get(), &flag, 0));
    EXPECT_EQ(object->m_Int, 12);
    EXPECT_FALSE(intField->SetFromVariant(object.get(), nullptr, 0));

    auto bound = intField->CreateVariant(object.get());
    object->m_Int = 30;
    int32_t read = 0;
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->GetInt(&read));
    EXPECT_EQ(read, 30);

    auto value = intField->CreateValue();
    int seven = 7;
    value->Assign(&seven, 0);
    EXPECT_TRUE(intField->SetValueRaw(object.get(), value->GetDataPtr(), 0));
    EXPECT_EQ(object->m_Int, 7);
}

TEST_F(FieldImplTest, FlagFieldsSetAndClearEveryBitOfTheirMask)
{
    auto slot = MakeTestObject<CTestSlot>();
    slot->m_Bits = 0x9;
    auto field = Field(CTestSlot::GetStaticTypeInfo(), "Both Bits");
    EXPECT_EQ(field->GetFlags() & FIELD_FLAG_BIT, FIELD_FLAG_BIT);
    EXPECT_TRUE(field->LoadFromText(slot.get(), "1", 0));
    EXPECT_EQ(slot->m_Bits, 0xFu);
    EXPECT_TRUE(*static_cast<bool*>(field->GetValuePtr(slot.get())));
    EXPECT_FALSE(field->IsDefault(slot.get()));

    CVariantValImpl<int> zero(0);
    EXPECT_TRUE(field->SetFromVariant(slot.get(), &zero, 0));
    EXPECT_EQ(slot->m_Bits, 0x9u);
    EXPECT_TRUE(field->IsDefault(slot.get()));

    const uint8_t raw = 2;
    EXPECT_TRUE(field->SetValueRaw(slot.get(), &raw, 0));
    EXPECT_EQ(slot->m_Bits, 0xFu);
    slot->m_Bits = 0x2;
    std::string text;
    EXPECT_TRUE(field->GetValueText(slot.get(), text));
    EXPECT_EQ(text, "1");
    CVariantValImpl<bool> on(true);
    EXPECT_TRUE(field->EqualsVariant(slot.get(), &on, 0));

    auto variant = field->CreateVariant(slot.get());
    int32_t asInt = 0;
    EXPECT_TRUE(variant->GetInt(&asInt));
    EXPECT_EQ(asInt, 1);
    CMemoryStreamWriter writer;
    EXPECT_EQ(field->WriteBinary(slot.get(), writer), 0);
}

TEST_F(FieldImplTest, IndirectMembersNeedTheirHolder)
{
    auto scene = MakeTestObject<CTestRectHolder>();
    auto type = CTestRectHolder::GetStaticTypeInfo();
    auto topLeft = Field(type, "Visible rect.Top left");
    auto bottomRight = Field(type, "Visible rect.Bottom right");
    EXPECT_EQ(topLeft->GetEditType(), EDIT_TYPE_VEC2);

    CVariantValImpl<vec2> point(vec2(1, 2));
    std::string text;
    EXPECT_EQ(topLeft->GetMemberAddress(scene.get()), nullptr);
    EXPECT_TRUE(topLeft->IsDefault(scene.get()));
    EXPECT_TRUE(topLeft->EqualsVariant(scene.get(), &point, 0));
    EXPECT_FALSE(topLeft->LoadFromText(scene.get(), "1:2", 0));
    EXPECT_FALSE(topLeft->SetFromVariant(scene.get(), &point, 0));
    EXPECT_FALSE(topLeft->GetValueText(scene.get(), text));
    EXPECT_FALSE(topLeft->StoreDefault(scene.get()));
    EXPECT_EQ(topLeft->CreateVariant(scene.get()), nullptr);
    CMemoryStreamWriter writer;
    EXPECT_EQ(topLeft->WriteBinary(scene.get(), writer), 8);
    CMemoryStreamReader reader(&writer.GetData());
    EXPECT_EQ(topLeft->ReadBinary(scene.get(), reader), 8);

    SRect rect;
    scene->m_Rect = &rect;
    EXPECT_TRUE(bottomRight->LoadFromText(scene.get(), "3:4", 0));
    EXPECT_EQ(rect.BottomRight, vec2(3, 4));
    EXPECT_EQ(rect.TopLeft, vec2());
    EXPECT_EQ(bottomRight->GetMemberAddress(scene.get()), &rect.BottomRight);
    scene->m_Rect = nullptr;
}

TEST_F(FieldImplTest, NewValuesAndVariantsMatchTheMemberType)
{
    auto slot = MakeTestObject<CTestSlot>();
    auto type = CTestSlot::GetStaticTypeInfo();
    std::string text;
    EXPECT_TRUE(Field(type, "Current Item")->CreateValue()->GetText(text));
    EXPECT_EQ(text, "0:0:0:0:0:0:0:0:0:0:0");
    EXPECT_TRUE(Field(type, "Both Bits")->CreateValue()->GetText(text));
    EXPECT_EQ(text, "0");
    EXPECT_TRUE(Field(CTestFields::GetStaticTypeInfo(), "Color")->CreateValue()->GetText(text));
    EXPECT_EQ(text, "0:0:0:0");
    EXPECT_EQ(Field(type, "Events.OnSolved")->CreateValue(), nullptr);
    EXPECT_EQ(Field(type, "Events.OnSolved")->CreateVariant(slot.get()), nullptr);
}

} // namespace
} // namespace Kelvo::Test
