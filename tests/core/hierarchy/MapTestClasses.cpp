#include "tests/core/hierarchy/MapTestClasses.h"

#include "core/reflection/ClassDeclaration.h"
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

bool CMapThing::DeclareClass(CClassDeclaration<CMapThing>& c)
{
    using C = CMapThing;
    c.Group("Values");
    c.Field<&C::m_Count>("Count");
    c.Group("");
    c.Field<&C::m_Label>("Label");
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Targets>("Targets");
    c.EventField("OnShow");
    c.Function("Show", &C::Show);
    c.Function("Hide", &C::Hide);
    c.Trigger("OnShow");
    c.Trigger("OnHide");
    return true;
}

void CMapThing::OnLoad()
{
    LoadLog().push_back(GetName());
}

bool CMapOther::DeclareClass(CClassDeclaration<CMapOther>& c)
{
    using C = CMapOther;
    c.Group("Values");
    c.Field<&C::m_Count>("Count");
    c.Group("");
    c.Field<&C::m_Label>("Label");
    c.Field<&C::m_Size>("Size");
    c.Function("Show", &C::Show);
    c.Trigger("OnShow");
    return true;
}

} // namespace Kelvo::Test
