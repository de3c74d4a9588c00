#include "minigames/library/minigames2/ShapesFitMinigame.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CShapesFitMinigame, 0)

bool CShapesFitMinigame::DeclareClass(CClassDeclaration<CShapesFitMinigame>&)
{
    return true;
}

} // namespace Kelvo
