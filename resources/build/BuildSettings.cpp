#include "resources/build/BuildSettings.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Root, CLASS_FLAG_ROOT)

bool CBuildSettings::DeclareClass(CClassDeclaration<CBuildSettings>&)
{
    return true;
}

void CBuildSettings::GetCreatableChildClasses(CreatableClassList&) const {}

bool CBuildSettings_Root::DeclareClass(CClassDeclaration<CBuildSettings_Root>&)
{
    return true;
}

} // namespace Kelvo
