#include "scenario/ActionKey.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CActionKey, CLASS_FLAG_ABSTRACT | CLASS_FLAG_COMPONENT)

bool CActionKey::DeclareClass(CClassDeclaration<CActionKey>&)
{
    return true;
}

} // namespace Kelvo
