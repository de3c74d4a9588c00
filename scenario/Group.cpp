#include "scenario/Group.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGroup, 0)

bool CGroup::DeclareClass(CClassDeclaration<CGroup>&)
{
    return true;
}

CGroup::CGroup() = default;

CGroup::~CGroup() = default;

} // namespace Kelvo
