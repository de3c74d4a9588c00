#include "core/reflection/FieldDeclaration.h"

namespace Kelvo {

std::shared_ptr<CClassField> DeclareEvent(const std::shared_ptr<CClassTypeInfo>& type, const std::string& name)
{
    return type->AddField(SetFieldFlags(CreateEventField("Events", name), FIELD_FLAG_EVENT));
}

} // namespace Kelvo
