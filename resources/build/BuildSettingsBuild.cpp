#include "resources/build/BuildSettingsBuild.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Parameters, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Build, 0)

bool CBuildSettings_Parameters::DeclareClass(CClassDeclaration<CBuildSettings_Parameters>&)
{
    return true;
}

bool CBuildSettings_Build::DeclareClass(CClassDeclaration<CBuildSettings_Build>&)
{
    return true;
}

} // namespace Kelvo
