#include "minigames/library/minigames2/RotateTwoPartsMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CRotateTwoPartsMinigame, 0)

bool CRotateTwoPartsMinigame::DeclareClass(CClassDeclaration<CRotateTwoPartsMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CRotatingPart, 0)

bool CRotatingPart::DeclareClass(CClassDeclaration<CRotatingPart>&)
{
    return true;
}

} // namespace Kelvo
