#include "minigames/library/minigames3/MatchScrollablePartsMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMatchScrollablePartsMinigame, 0)

bool CMatchScrollablePartsMinigame::DeclareClass(CClassDeclaration<CMatchScrollablePartsMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CScrollablePart, 0)

bool CScrollablePart::DeclareClass(CClassDeclaration<CScrollablePart>&)
{
    return true;
}

} // namespace Kelvo
