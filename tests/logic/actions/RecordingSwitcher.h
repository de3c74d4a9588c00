// The real hierarchy switcher, journalling as "Name:what" what the actions
// ask of it: "switch", "mark" and "changed(Field)".
#pragma once

#include "game/objects/HierarchySwitcher.h"
#include "tests/logic/actions/ActionTestSupport.h"

namespace Kelvo::Test {

class CRecordingSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CRecordingSwitcher, CHierarchySwitcher)

public:
    void SwitchToTarget() override;
    void MarkActiveSwitch() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
};

// Registers the switcher and its recording subclass.
void EnsureRecordingSwitcherClass();

} // namespace Kelvo::Test
