#include "scenario/ActionKey.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CActionKey, 0)

bool CActionKey::DeclareClass(CClassDeclaration<CActionKey>&)
{
    return true;
}

} // namespace Kelvo
