#include "tests/core/hierarchy/MapTestClasses.h"

#include "core/reflection/FieldDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CMapThing, 0)
KELVO_REGISTER_CLASS(CMapOther, 0)

std::vector<std::string>& LoadLog()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

bool CMapThing::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CMapThing::m_Count>(type, "Values", "Count");
    DeclareField<&CMapThing::m_Label>(type, "", "Label");
    DeclareField<&CMapThing::m_Target>(type, "", "Target");
    DeclareField<&CMapThing::m_Targets>(type, "", "Targets");
    DeclareEvent(type, "OnShow");
    std::shared_ptr<CFunctionDef> function;
    type->AddFunction(CreateFunctionDef(function, "Show", &CMapThing::Show));
    type->AddFunction(CreateFunctionDef(function, "Hide", &CMapThing::Hide));
    type->AddTriggerDef(CreateTriggerDef("OnShow"));
    type->AddTriggerDef(CreateTriggerDef("OnHide"));
    return true;
}

void CMapThing::OnLoad()
{
    LoadLog().push_back(GetName());
}

bool CMapOther::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CMapOther::m_Count>(type, "Values", "Count");
    DeclareField<&CMapOther::m_Label>(type, "", "Label");
    DeclareField<&CMapOther::m_Size>(type, "", "Size");
    std::shared_ptr<CFunctionDef> function;
    type->AddFunction(CreateFunctionDef(function, "Show", &CMapOther::Show));
    type->AddTriggerDef(CreateTriggerDef("OnShow"));
    return true;
}

} // namespace Kelvo::Test
