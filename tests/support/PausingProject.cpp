#include "tests/support/PausingProject.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CPausingProject, 0)

bool CPausingProject::DeclareClass(CClassDeclaration<CPausingProject>&)
{
    return true;
}

} // namespace Kelvo::test
