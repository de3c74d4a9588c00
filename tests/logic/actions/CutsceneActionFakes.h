// The recording stand-in for the hierarchy switcher that the cut-scene
// action starts by class name, "CHierarchySwitcher".
#pragma once

#include "logic/actions/SwitcherTargets.h"
#include "tests/logic/actions/ActionTestSupport.h"

namespace Kelvo::Test {

// Journals "Name:switch" and "Name:mark-active".
class CCutsceneSwitcherStandIn : public CHierarchyObject, public ISwitchStarter
{
    KELVO_DECLARE_CLASS(CCutsceneSwitcherStandIn, CHierarchyObject)

public:
    void SwitchToTarget() override;
    void MarkActiveSwitch() override;
};

// Registers the stand-in under "CHierarchySwitcher" while the program has no such class.
void EnsureCutsceneSwitcherClass();

} // namespace Kelvo::Test
