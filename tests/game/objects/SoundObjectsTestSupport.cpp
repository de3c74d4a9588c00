#include "tests/game/objects/SoundObjectsTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CAnswerCondition, 0)

bool CAnswerCondition::DeclareClass(CClassDeclaration<CAnswerCondition>&)
{
    return true;
}

} // namespace Kelvo::test
