#include "minigames/library/minigames2/VisitOnceMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CVisitOnceMinigame, 0)

bool CVisitOnceMinigame::DeclareClass(CClassDeclaration<CVisitOnceMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CVisitOnceMGSlot, 0)

bool CVisitOnceMGSlot::DeclareClass(CClassDeclaration<CVisitOnceMGSlot>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CVisitOnceMGToken, 0)

bool CVisitOnceMGToken::DeclareClass(CClassDeclaration<CVisitOnceMGToken>&)
{
    return true;
}

} // namespace Kelvo
