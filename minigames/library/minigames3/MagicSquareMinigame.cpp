#include "minigames/library/minigames3/MagicSquareMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMagicSquareMinigame, 0)

bool CMagicSquareMinigame::DeclareClass(CClassDeclaration<CMagicSquareMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CMagicSquareMGElement, 0)

bool CMagicSquareMGElement::DeclareClass(CClassDeclaration<CMagicSquareMGElement>&)
{
    return true;
}

} // namespace Kelvo
