#include "minigames/library/minigames3/CablesMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCablesMinigame, 0)

bool CCablesMinigame::DeclareClass(CClassDeclaration<CCablesMinigame>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CCableConnector, 0)

bool CCableConnector::DeclareClass(CClassDeclaration<CCableConnector>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CCableLink, 0)

bool CCableLink::DeclareClass(CClassDeclaration<CCableLink>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CPhysicsCableObject, 0)

bool CPhysicsCableObject::DeclareClass(CClassDeclaration<CPhysicsCableObject>&)
{
    return true;
}

} // namespace Kelvo
