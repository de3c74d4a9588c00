#include "tests/effects/particles/EffectObjectTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CJournalingEffect, 0)

bool CJournalingEffect::DeclareClass(CClassDeclaration<CJournalingEffect>&)
{
    return true;
}

} // namespace Kelvo::Test
