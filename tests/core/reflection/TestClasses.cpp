#include "tests/core/reflection/TestClasses.h"

#include "core/reflection/FieldDeclaration.h"

namespace Kelvo::Test {

void CollectTestTypes()
{
    CollectTypes();
}

KELVO_REGISTER_CLASS(CTestBase, 0)
KELVO_REGISTER_CLASS(CTestDerived, 0)
KELVO_REGISTER_CLASS(CTestGrandChild, 0)
KELVO_REGISTER_CLASS(CTestOther, 0)
KELVO_REGISTER_CLASS(CTestNoInstances, CLASS_FLAG_NO_INSTANCES)
KELVO_REGISTER_CLASS(CTestLarge, 0)
KELVO_REGISTER_CLASS(CTestFields, 0)
KELVO_REGISTER_CLASS(CTestProjectNode, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CTestSlot, 0)
KELVO_REGISTER_CLASS(CTestRectHolder, 0)

bool CTestBase::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    SetDefaultFieldGroup("Logic");
    DeclareField<&CTestBase::m_Value>(type, "Base group", "Value");
    SetFieldCategory(DeclareField<&CTestBase::m_Text>(type, "", "Text"), "|General|Graphics");
    DeclareFlagField<&CTestBase::m_ObjectFlags>(type, "", "Visible", 0x1);
    DeclareEvent(type, "OnSolved");
    return true;
}

CTestDerived::CTestDerived()
{
    m_Value = 3;
    m_ObjectFlags = 0x1;
}

bool CTestDerived::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    SetDefaultFieldGroup("");
    DeclareField<&CTestDerived::m_Speed>(type, "", "Speed");
    return true;
}

bool CTestGrandChild::DeclareClass(const std::shared_ptr<CClassTypeInfo>&)
{
    return true;
}

bool CTestOther::DeclareClass(const std::shared_ptr<CClassTypeInfo>&)
{
    return true;
}

bool CTestNoInstances::DeclareClass(const std::shared_ptr<CClassTypeInfo>&)
{
    return true;
}

bool CTestLarge::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CTestLarge::m_Count>(type, "", "Count");
    return true;
}

bool CTestFields::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    SetDefaultFieldGroup("Graphics");
    DeclareField<&CTestFields::m_Int>(type, "Test properties group", "TestProperty");
    DeclareField<&CTestFields::m_Uint>(type, "", "Uint");
    DeclareField<&CTestFields::m_Bool>(type, "", "Bool");
    DeclareField<&CTestFields::m_Float>(type, "", "Float");
    DeclareField<&CTestFields::m_String>(type, "", "String");
    DeclareField<&CTestFields::m_FileName>(type, "", "File", FIELD_FLAG_FILE_NAME);
    DeclareField<&CTestFields::m_FontName>(type, "", "Font", FIELD_FLAG_FONT_NAME);
    SetFieldFlags(DeclareField<&CTestFields::m_Text14>(type, "", "Text14"), FIELD_FLAG_STRING_14 | FIELD_FLAG_MARKED);
    DeclareField<&CTestFields::m_FileAndFont>(type, "", "FileAndFont", FIELD_FLAG_FILE_NAME | FIELD_FLAG_FONT_NAME);
    DeclareField<&CTestFields::m_IntWithStringFlag>(type, "", "IntWithStringFlag", FIELD_FLAG_FILE_NAME);
    DeclareField<&CTestFields::m_Vec2>(type, "", "Vec2");
    DeclareField<&CTestFields::m_Vec3>(type, "", "Vec3");
    DeclareField<&CTestFields::m_Color>(type, "", "Color");
    DeclareField<&CTestFields::m_Quaternion>(type, "", "Quaternion");
    DeclareFlagField<&CTestFields::m_ObjectFlags>(type, "", "Enabled", 0x8);
    DeclareEvent(type, "OnDissolved");
    DeclareField<&CTestFields::m_Duplicate1>(type, "", "Duplicate");
    DeclareField<&CTestFields::m_Duplicate2>(type, "", "Duplicate");
    SetDefaultFieldGroup("");
    return true;
}

bool CTestProjectNode::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CTestProjectNode::m_Setting>(type, "", "Setting");
    return true;
}

} // namespace Kelvo::Test

namespace Kelvo::Test {

bool CTestSlot::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CTestSlot::m_Current>(type, "", "Current Item");
    DeclareField<&CTestSlot::m_Solution>(type, "", "Solution Items");
    DeclareField<&CTestSlot::m_Numbers>(type, "", "Numbers");
    DeclareField<&CTestSlot::m_Names>(type, "", "Names", FIELD_FLAG_FILE_NAME);
    DeclareField<&CTestSlot::m_Floats>(type, "", "Floats");
    DeclareField<&CTestSlot::m_Points>(type, "", "Points");
    DeclareField<&CTestSlot::m_Colors>(type, "", "Colors");
    DeclareField<&CTestSlot::m_Owned>(type, "", "Owned");
    DeclareFlagField<&CTestSlot::m_Bits>(type, "", "Both Bits", 0x6);
    DeclareField<&CTestSlot::m_Angle>(type, "", "Rotation", FIELD_FLAG_DEGREES);
    SetFieldFlags(DeclareField<&CTestSlot::m_Texture>(type, "", "Texture", FIELD_FLAG_FILE_NAME), FIELD_FLAG_MARKED);
    DeclareField<&CTestSlot::m_Count>(type, "Counts", "Count");
    DeclareEvent(type, "OnSolved");
    return true;
}

void CTestSlot::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    std::string text;
    field->GetValueText(this, text);
    m_Reports.push_back(field->GetFullName() + "=" + text);
}

bool CTestRectHolder::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareIndirectField<&CTestRectHolder::m_Rect, &SRect::TopLeft>(type, "Visible rect", "Top left");
    DeclareIndirectField<&CTestRectHolder::m_Rect, &SRect::BottomRight>(type, "Visible rect", "Bottom right");
    return true;
}

} // namespace Kelvo::Test
