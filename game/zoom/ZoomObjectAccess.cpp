#include "game/zoom/ZoomObjectAccess.h"

#include "core/reflection/Property.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo {

bool IsExactlyClass(const CRttiClass* object, const char* className)
{
    return object && object->GetClassName() == className;
}

void SetBoolField(const std::shared_ptr<CRttiClass>& object, const std::string& name, bool value)
{
    if (!object)
        return;
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->SetBool(value);
}

} // namespace Kelvo
