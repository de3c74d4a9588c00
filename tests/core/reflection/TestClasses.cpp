#include "tests/core/reflection/TestClasses.h"

#include "core/reflection/ClassDeclaration.h"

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

bool CTestBase::DeclareClass(CClassDeclaration<CTestBase>& c)
{
    c.DefaultCategory("Logic");
    c.Group("Base group");
    c.Field<&CTestBase::m_Value>("Value");
    c.Group("");
    c.Field<&CTestBase::m_Text>("Text").Category("|General|Graphics");
    c.Flag<&CTestBase::m_ObjectFlags, 0x1>("Visible");
    c.EventField("OnSolved");
    return true;
}

CTestDerived::CTestDerived()
{
    m_Value = 3;
    m_ObjectFlags = 0x1;
}

bool CTestDerived::DeclareClass(CClassDeclaration<CTestDerived>& c)
{
    c.DefaultCategory("");
    c.Field<&CTestDerived::m_Speed>("Speed");
    return true;
}

bool CTestGrandChild::DeclareClass(CClassDeclaration<CTestGrandChild>&)
{
    return true;
}

bool CTestOther::DeclareClass(CClassDeclaration<CTestOther>&)
{
    return true;
}

bool CTestNoInstances::DeclareClass(CClassDeclaration<CTestNoInstances>&)
{
    return true;
}

bool CTestLarge::DeclareClass(CClassDeclaration<CTestLarge>& c)
{
    c.Field<&CTestLarge::m_Count>("Count");
    return true;
}

bool CTestFields::DeclareClass(CClassDeclaration<CTestFields>& c)
{
    using C = CTestFields;
    c.DefaultCategory("Graphics");
    c.Group("Test properties group");
    c.Field<&C::m_Int>("TestProperty");
    c.Group("");
    c.Field<&C::m_Uint>("Uint");
    c.Field<&C::m_Bool>("Bool");
    c.Field<&C::m_Float>("Float");
    c.Field<&C::m_String>("String");
    c.Field<&C::m_FileName>("File").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_FontName>("Font").EditAs(FIELD_FLAG_FONT_NAME);
    c.Field<&C::m_Text14>("Text14").Flags(FIELD_FLAG_STRING_14 | FIELD_FLAG_MARKED);
    c.Field<&C::m_FileAndFont>("FileAndFont").EditAs(FIELD_FLAG_FILE_NAME | FIELD_FLAG_FONT_NAME);
    c.Field<&C::m_IntWithStringFlag>("IntWithStringFlag").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_Vec2>("Vec2");
    c.Field<&C::m_Vec3>("Vec3");
    c.Field<&C::m_Color>("Color");
    c.Field<&C::m_Quaternion>("Quaternion");
    c.Flag<&C::m_ObjectFlags, 0x8>("Enabled");
    c.EventField("OnDissolved");
    c.Field<&C::m_Duplicate1>("Duplicate");
    c.Field<&C::m_Duplicate2>("Duplicate");
    c.DefaultCategory("");
    return true;
}

bool CTestProjectNode::DeclareClass(CClassDeclaration<CTestProjectNode>& c)
{
    c.Field<&CTestProjectNode::m_Setting>("Setting");
    return true;
}

} // namespace Kelvo::Test

namespace Kelvo::Test {

bool CTestSlot::DeclareClass(CClassDeclaration<CTestSlot>& c)
{
    using C = CTestSlot;
    c.Field<&C::m_Current>("Current Item");
    c.Field<&C::m_Solution>("Solution Items");
    c.Field<&C::m_Numbers>("Numbers");
    c.Field<&C::m_Names>("Names").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&C::m_Floats>("Floats");
    c.Field<&C::m_Points>("Points");
    c.Field<&C::m_Colors>("Colors");
    c.Field<&C::m_Owned>("Owned");
    c.Flag<&C::m_Bits, 0x6>("Both Bits");
    c.Field<&C::m_Angle>("Rotation").Flags(FIELD_FLAG_DEGREES);
    c.Field<&C::m_Texture>("Texture").EditAs(FIELD_FLAG_FILE_NAME).Flags(FIELD_FLAG_MARKED);
    c.Group("Counts");
    c.Field<&C::m_Count>("Count");
    c.Group("");
    c.EventField("OnSolved");
    return true;
}

void CTestSlot::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    std::string text;
    field->GetValueText(this, text);
    m_Reports.push_back(field->GetFullName() + "=" + text);
}

bool CTestRectHolder::DeclareClass(CClassDeclaration<CTestRectHolder>& c)
{
    c.Group("Visible rect");
    c.IndirectField<&CTestRectHolder::m_Rect, &SRect::TopLeft>("Top left");
    c.IndirectField<&CTestRectHolder::m_Rect, &SRect::BottomRight>("Bottom right");
    return true;
}

} // namespace Kelvo::Test
