#include "game_module/MyHierarchyObject.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMyHierarchyObject, 0)

bool CMyHierarchyObject::DeclareClass(CClassDeclaration<CMyHierarchyObject>&)
{
    return true;
}

} // namespace Kelvo
