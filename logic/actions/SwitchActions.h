// Actions that use the ways out of a scene: one starts a hierarchy switcher
// or opens a close-up switcher's content, one gives a hierarchy switcher a
// new target. The switchers live on higher floors and are found by their
// class names; a target that does not resolve makes the action answer false
// and change nothing.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CSwitchAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSwitchAction, CActionLogic)

public:
    // A hierarchy switcher switches (and with "Allow Switch On Save" marks a
    // switch that became due at once); a close-up switcher opens its
    // content; any other class answers false.
    bool Execute() override;
    // A resolving target makes the event useful.
    bool ProbeConditions() override;

    reference_ptr<CHierarchyObject> m_Target;
    bool m_AllowSwitchOnSave = false;
};

class CSetSwitchTargetAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetSwitchTargetAction, CActionLogic)

public:
    // Writes through the switcher's "Target" property, so the switcher is
    // told of the change as for an edit.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Switcher;
    reference_ptr<CHierarchyObject> m_NewTarget;
};

} // namespace Kelvo
