#include "game/project/PortingSettings.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_PortingSettings, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CPlatformGroupBinding, CLASS_FLAG_PROJECT_NODE | CLASS_FLAG_COMPONENT)

namespace {

// The editor offers the binding classes for the list.
std::shared_ptr<CDropDownList> CreatePlatformGroupBindingList()
{
    return ClassNameChoices("CPlatformGroupBinding");
}

} // namespace

bool CProject_PortingSettings::DeclareClass(CClassDeclaration<CProject_PortingSettings>& c)
{
    // The bindings are the list's elements: child objects, no member.
    DeclareListField(c.Type(), "Platform Groups Map", reinterpret_cast<uintptr_t>(&CreatePlatformGroupBindingList));
    return true;
}

bool CPlatformGroupBinding::DeclareClass(CClassDeclaration<CPlatformGroupBinding>& c)
{
    c.Field<&CPlatformGroupBinding::m_Platform>("Platform").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&CPlatformGroupBinding::m_Groups>("Groups");
    return true;
}

} // namespace Kelvo
