#include "minigames/library/minigames3/MixColorsMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMixColorsMinigame, 0)

bool CMixColorsMinigame::DeclareClass(CClassDeclaration<CMixColorsMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CMixColorsItemObject, 0)

bool CMixColorsItemObject::DeclareClass(CClassDeclaration<CMixColorsItemObject>&)
{
    return true;
}

} // namespace Kelvo
