#include "core/reflection/FieldDeclaration.h"

#include "core/reflection/DropDownList.h"

namespace Kelvo {

std::shared_ptr<CClassField> DeclareEvent(const std::shared_ptr<CClassTypeInfo>& type, const std::string& name)
{
    // The editor connects an event to an action; the tag lists the action classes.
    return SetFieldTag(type->AddField(SetFieldFlags(CreateEventField("Events", name), FIELD_FLAG_EVENT)),
                       ActionListTag());
}

} // namespace Kelvo
