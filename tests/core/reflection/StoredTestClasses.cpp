#include "tests/core/reflection/StoredTestClasses.h"

#include "core/reflection/FieldDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CStoredThing, 0)
KELVO_REGISTER_CLASS(CStoredDerived, 0)
KELVO_REGISTER_CLASS(CStoredStranger, 0)

bool CStoredThing::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CStoredThing::m_Count>(type, "", "Count");
    DeclareField<&CStoredThing::m_Label>(type, "Texts", "Label");
    DeclareField<&CStoredThing::m_Speed>(type, "", "Speed");
    DeclareFlagField<&CStoredThing::m_ObjectFlags>(type, "", "Visible", 0x1);
    DeclareEvent(type, "OnShow");
    std::shared_ptr<CFunctionDef> function;
    type->AddFunction(CreateFunctionDef(function, "Show", &CStoredThing::Show));
    type->AddFunction(CreateFunctionDef(function, "Toggle", &CStoredThing::Toggle));
    type->AddFunction(CreateFunctionDef(function, "Hit", &CStoredThing::Hit));
    type->AddTriggerDef(CreateTriggerDef("OnShow"));
    type->AddTriggerDef(CreateBoolTriggerDef("OnToggle"));
    return true;
}

bool CStoredDerived::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CStoredDerived::m_Extra>(type, "", "Extra");
    std::shared_ptr<CFunctionDef> function;
    type->AddFunction(CreateFunctionDef(function, "Open", &CStoredDerived::Open));
    type->AddTriggerDef(CreateTriggerDef("OnOpen"));
    return true;
}

bool CStoredStranger::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CStoredStranger::m_Count>(type, "", "Count");
    type->AddTriggerDef(CreateTriggerDef("OnShow"));
    return true;
}

} // namespace Kelvo::Test
