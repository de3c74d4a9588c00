#include "resources/build/SoundSettings.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Sounds, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Videos, 0)
KELVO_REGISTER_CLASS(CBuildSettings_ResourcesSet, 0)

bool CBuildSettings_Sounds::DeclareClass(CClassDeclaration<CBuildSettings_Sounds>&)
{
    return true;
}

bool CBuildSettings_Videos::DeclareClass(CClassDeclaration<CBuildSettings_Videos>&)
{
    return true;
}

bool CBuildSettings_ResourcesSet::DeclareClass(CClassDeclaration<CBuildSettings_ResourcesSet>&)
{
    return true;
}

} // namespace Kelvo
