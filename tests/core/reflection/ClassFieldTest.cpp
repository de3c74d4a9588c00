#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/reflection/FieldDeclaration.h"
#include "core/base/Hash.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

class ClassFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { CollectTestTypes(); }
};

TEST_F(ClassFieldTest, DeclarationsResolveEditTypesTypeIdsAndFlags)
{
    struct SCase
    {
        const char* FullName;
        uint32_t EditType;
        int TypeId;
        float Step;
        uint32_t Flags;
    };
    const SCase cases[] = {
        {"Test properties group.TestProperty", 2, 7, 1.0f, 0},
        {"Uint", 2, 8, 1.0f, 0},
        {"Bool", 5, 2, 1.0f, 0},
        {"Float", 3, 9, 0.1f, 0},
        {"String", 6, 11, 1.0f, 0},
        {"File", 12, 11, 1.0f, FIELD_FLAG_FILE_NAME},
        {"Font", 13, 11, 1.0f, FIELD_FLAG_FONT_NAME},
        {"Text14", 14, 11, 1.0f, FIELD_FLAG_STRING_14 | FIELD_FLAG_MARKED},
        {"FileAndFont", 12, 11, 1.0f, FIELD_FLAG_FILE_NAME | FIELD_FLAG_FONT_NAME},
        {"IntWithStringFlag", 2, 7, 1.0f, 0},
        {"Vec2", 8, 14, 1.0f, 0},
        {"Vec3", 9, 15, 1.0f, 0},
        {"Color", 11, 16, 1.0f, 0},
        {"Quaternion", 10, 17, 1.0f, 0},
        {"Enabled", 5, 2, 1.0f, FIELD_FLAG_BIT},
        {"Events.OnDissolved", 1, 0, 1.0f, 0x3A0},
    };
    auto type = CTestFields::GetStaticTypeInfo();
    for (const SCase& c : cases) {
        auto field = type->FindFieldByFullName(c.FullName);
        ASSERT_NE(field, nullptr) << c.FullName;
        EXPECT_EQ(field->GetEditType(), c.EditType) << c.FullName;
        EXPECT_EQ(field->GetValueTypeId(), c.TypeId) << c.FullName;
        EXPECT_EQ(field->GetPrecision(), 2) << c.FullName;
        EXPECT_FLOAT_EQ(field->GetStep(), c.Step) << c.FullName;
        EXPECT_EQ(field->GetFlags(), c.Flags) << c.FullName;
        EXPECT_EQ(field->GetCategory(), "Graphics") << c.FullName;
        EXPECT_EQ(field->GetOwnerType(), type) << c.FullName;
    }
    EXPECT_EQ(type->FindField("Enabled")->GetBitMask(), 0x8u);
}

TEST_F(ClassFieldTest, FieldsAreFoundByFullName)
{
    auto type = CTestFields::GetStaticTypeInfo();
    auto grouped = type->FindField("TestProperty", "Test properties group");
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(grouped->GetName(), "TestProperty");
    EXPECT_EQ(grouped->GetGroup(), "Test properties group");
    EXPECT_EQ(type->FindField("TestProperty"), nullptr);
    EXPECT_EQ(type->FindField("testproperty", "Test properties group"), nullptr);

    // Only the group and name that join to the full name find the field.
    struct SSplit
    {
        const char* Name;
        const char* Group;
        bool Found;
    };
    const SSplit splits[] = {
        {"Test properties group.TestProperty", "", true}, {"properties group.TestProperty", "Test", false},
        {"TestProperty", "Test properties grou", false},    {"TestPropert", "Test properties group", false},
        {"TestPropertyX", "Test properties group", false},  {"", "Test properties group.TestProperty", false},
        {"OnDissolved", "Events.", false},                  {".OnDissolved", "Events", false},
    };
    for (const SSplit& c : splits)
        EXPECT_EQ(type->FindField(c.Name, c.Group), c.Found ? grouped : nullptr) << c.Group << " | " << c.Name;

    EXPECT_EQ(type->FindField("OnDissolved", "Events"), type->FindFieldByFullName("Events.OnDissolved"));
    EXPECT_EQ(type->FindField("OnDissolved"), nullptr);
    EXPECT_EQ(type->FindField("Uint", ""), type->FindFieldByFullName("Uint"));
    EXPECT_TRUE(type->HasFieldGroup("Events"));
    EXPECT_FALSE(type->HasFieldGroup("events"));
}

TEST_F(ClassFieldTest, TheLaterOfTwoFieldsWithOneNameWinsLookupsAndBothStayListed)
{
    auto type = CTestFields::GetStaticTypeInfo();
    int last = type->GetFieldCount() - 1;
    EXPECT_EQ(type->GetFieldAt(last - 1)->GetFullName(), "Duplicate");
    EXPECT_EQ(type->GetFieldAt(last)->GetFullName(), "Duplicate");
    EXPECT_EQ(type->FindField("Duplicate"), type->GetFieldAt(last));
    EXPECT_EQ(type->FindOwnField("Duplicate"), type->GetFieldAt(last));
    EXPECT_EQ(type->GetFieldAt(last)->GetIndex(), last);
    EXPECT_EQ(type->GetFieldAt(last + 1), nullptr);
    EXPECT_EQ(type->GetFieldAt(-1), nullptr);
}

TEST_F(ClassFieldTest, DerivedClassesShareInheritedFieldsInDeclarationOrder)
{
    auto base = CTestBase::GetStaticTypeInfo();
    auto derived = CTestDerived::GetStaticTypeInfo();
    ASSERT_EQ(derived->GetFieldCount(), base->GetFieldCount() + 1);
    for (int i = 0; i < base->GetFieldCount(); ++i)
        EXPECT_EQ(derived->GetFieldAt(i), base->GetFieldAt(i));
    EXPECT_EQ(derived->GetOwnFieldCount(), 1);
    EXPECT_EQ(derived->FindField("Value", "Base group")->GetOwnerType(), base);
    EXPECT_EQ(derived->FindOwnField("Value", "Base group"), nullptr);
    EXPECT_EQ(derived->FindField("Speed")->GetIndex(), base->GetFieldCount());
    EXPECT_TRUE(derived->HasFieldGroup("Base group"));

    // Events and bit fields are not stored as fields of their own.
    std::vector<std::string> stored;
    for (int i = 0; i < derived->GetStoredFieldCount(); ++i)
        stored.push_back(derived->GetStoredFieldAt(i)->GetFullName());
    EXPECT_EQ(stored, (std::vector<std::string>{"Base group.Value", "Text", "Speed"}));
}

TEST_F(ClassFieldTest, CategoriesComeFromTheDeclarationOrTheDefaultInForce)
{
    auto base = CTestBase::GetStaticTypeInfo();
    EXPECT_EQ(base->FindField("Value", "Base group")->GetCategory(), "Logic");
    EXPECT_EQ(base->FindField("Text")->GetCategory(), "|General|Graphics");
    EXPECT_EQ(CTestDerived::GetStaticTypeInfo()->FindField("Speed")->GetCategory(), "");
}

TEST_F(ClassFieldTest, ProjectNodeClassesMarkTheirFields)
{
    auto field = CTestProjectNode::GetStaticTypeInfo()->FindField("Setting");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFlags(), FIELD_FLAG_EDITOR_GROUPED);
    EXPECT_EQ(CTestFields::GetStaticTypeInfo()->FindField("Uint")->GetFlags(), 0u);
}

TEST_F(ClassFieldTest, StringFlagsGivenAfterAddingSetTheEditTypeDirectly)
{
    auto type = CTestFields::GetStaticTypeInfo();
    auto field = CreateField<&CTestFields::m_String>("", "Late");
    ASSERT_NE(type, nullptr);
    auto resolved = SetFieldFlags(field, 0);
    ASSERT_TRUE(resolved->ResolveType());
    EXPECT_EQ(resolved->GetEditType(), EDIT_TYPE_STRING);
    SetFieldFlags(resolved, FIELD_FLAG_FONT_NAME);
    EXPECT_EQ(resolved->GetEditType(), EDIT_TYPE_FONT_NAME);

    auto number = CreateField<&CTestFields::m_Int>("", "LateInt");
    ASSERT_TRUE(number->ResolveType());
    SetFieldFlags(number, FIELD_FLAG_FONT_NAME | FIELD_FLAG_MARKED);
    EXPECT_EQ(number->GetFlags(), FIELD_FLAG_MARKED);
    EXPECT_EQ(number->GetEditType(), EDIT_TYPE_INT);
}

TEST_F(ClassFieldTest, HelpersPassAnEmptyFieldOn)
{
    std::shared_ptr<CClassField> none;
    EXPECT_EQ(SetFieldFlags(none, 1), nullptr);
    EXPECT_EQ(SetFieldPrecision(none, 3), nullptr);
    EXPECT_EQ(SetFieldStep(none, 2.0f), nullptr);
    EXPECT_EQ(SetFieldTag(none, 5), nullptr);
    EXPECT_EQ(SetFieldDescription(none, "d"), nullptr);
    EXPECT_EQ(SetFieldFileFilter(none, "*.png"), nullptr);
    EXPECT_EQ(SetFieldCategory(none, "c"), nullptr);
    EXPECT_EQ(CTestFields::GetStaticTypeInfo()->AddField(none), nullptr);

    auto field = CreateField<&CTestFields::m_Float>("", "Described");
    SetFieldStep(SetFieldPrecision(SetFieldDescription(field, "Test property description"), 4), 0.5f);
    SetFieldFileFilter(SetFieldTag(field, 42), "*.png");
    EXPECT_EQ(field->GetDescription(), "Test property description");
    EXPECT_EQ(field->GetPrecision(), 4);
    EXPECT_FLOAT_EQ(field->GetStep(), 0.5f);
    EXPECT_EQ(field->GetTag(), 42u);
    EXPECT_EQ(field->GetFileFilter(), "*.png");
}

TEST_F(ClassFieldTest, AFieldThatCannotResolveIsRefused)
{
    struct CUnresolvable : CClassField
    {
        using CClassField::CClassField;
        bool ResolveType() override { return false; }
    };
    auto type = CTestFields::GetStaticTypeInfo();
    int count = type->GetFieldCount();
    auto field = std::make_shared<CUnresolvable>("", "Broken");
    EXPECT_EQ(type->AddField(field), nullptr);
    EXPECT_EQ(type->GetFieldCount(), count);
    EXPECT_EQ(type->FindField("Broken"), nullptr);
}

TEST_F(ClassFieldTest, FieldNamesAreHashedAndNumbered)
{
    auto field = CTestBase::GetStaticTypeInfo()->FindField("Value", "Base group");
    EXPECT_EQ(field->GetNameHash(), HashString("Value", true));
    EXPECT_EQ(field->GetFullNameHash(), HashString("Base group.Value", true));
    auto text = CTestBase::GetStaticTypeInfo()->FindField("Text");
    EXPECT_EQ(text->GetNameHash(), text->GetFullNameHash());
    EXPECT_NE(field->GetFieldNumber(), text->GetFieldNumber());

    FieldHandle handle;
    EXPECT_FALSE(handle.Is(field.get()));
    handle.Assign(field);
    EXPECT_TRUE(handle.Is(field.get()));
    EXPECT_FALSE(handle.Is(text.get()));
}

TEST_F(ClassFieldTest, AMemberFilledWithFEBytesCountsAsNeverSet)
{
    auto object = MakeTestObject<CTestFields>();
    auto type = CTestFields::GetStaticTypeInfo();
    auto intField = type->FindField("TestProperty", "Test properties group");
    std::memset(&object->m_Int, 0xFE, sizeof(object->m_Int));
    EXPECT_FALSE(intField->HasValue(object.get()));
    object->m_Int = 0;
    EXPECT_TRUE(intField->HasValue(object.get()));
    EXPECT_TRUE(type->FindField("String")->HasValue(object.get()));
    EXPECT_TRUE(type->FindField("OnDissolved", "Events")->HasValue(object.get()));
}

TEST_F(ClassFieldTest, DefaultsAreThoseOfTheObjectsOwnClass)
{
    auto value = CTestBase::GetStaticTypeInfo()->FindField("Value", "Base group");
    auto visible = CTestBase::GetStaticTypeInfo()->FindField("Visible");
    auto base = MakeTestObject<CTestBase>();
    auto derived = MakeTestObject<CTestDerived>();
    auto grandChild = MakeTestObject<CTestGrandChild>();

    EXPECT_TRUE(value->IsDefault(base.get()));
    EXPECT_TRUE(value->IsDefault(derived.get()));
    EXPECT_TRUE(value->IsDefault(grandChild.get()));
    EXPECT_TRUE(visible->IsDefault(base.get()));
    EXPECT_TRUE(visible->IsDefault(derived.get()));

    base->m_Value = 3;
    derived->m_Value = 7;
    EXPECT_FALSE(value->IsDefault(base.get()));
    EXPECT_FALSE(value->IsDefault(derived.get()));
    derived->SetObjectFlags(0);
    EXPECT_FALSE(visible->IsDefault(derived.get()));

    for (auto type : {CTestBase::GetStaticTypeInfo(), CTestDerived::GetStaticTypeInfo(),
                      CTestFields::GetStaticTypeInfo()}) {
        alignas(64) static unsigned char buffer[4096];
        EXPECT_TRUE(type->CheckDefaults(buffer, sizeof(buffer))) << type->GetName();
    }
}

TEST_F(ClassFieldTest, EqualityAcrossObjectsNeedsThisVeryField)
{
    auto value = CTestBase::GetStaticTypeInfo()->FindField("Value", "Base group");
    auto text = CTestBase::GetStaticTypeInfo()->FindField("Text");
    auto a = MakeTestObject<CTestBase>();
    auto b = MakeTestObject<CTestDerived>();
    b->m_Value = 7;
    EXPECT_TRUE(value->EqualsInObjects(a.get(), value.get(), b.get()));
    EXPECT_FALSE(value->EqualsInObjects(a.get(), text.get(), b.get()));
    EXPECT_FALSE(value->EqualsInObjects(a.get(), value.get(), nullptr));
    b->m_Value = 8;
    EXPECT_FALSE(value->EqualsInObjects(a.get(), value.get(), b.get()));
    EXPECT_EQ(value->GetMemberAddress(a.get()), &a->m_Value);
    EXPECT_EQ(value->GetMemberAddress(nullptr), nullptr);
}

} // namespace
} // namespace Kelvo::Test
