#include "tests/logic/actions/CutsceneActionFakes.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StandInClass.h"

namespace Kelvo::Test {

KELVO_STAND_IN_RECORD(CCutsceneSwitcherStandIn, "CHierarchySwitcher")

bool CCutsceneSwitcherStandIn::DeclareClass(CClassDeclaration<CCutsceneSwitcherStandIn>&)
{
    return true;
}

void CCutsceneSwitcherStandIn::SwitchToTarget()
{
    Journal().push_back(GetName() + ":switch");
}

void CCutsceneSwitcherStandIn::MarkActiveSwitch()
{
    Journal().push_back(GetName() + ":mark-active");
}

void EnsureCutsceneSwitcherClass()
{
    if (!FindClassByName("CHierarchySwitcher")) {
        CCutsceneSwitcherStandIn::GetStaticTypeInfo();
        CollectTypes();
    }
}

} // namespace Kelvo::Test
