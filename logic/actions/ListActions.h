// Actions that fire action lists of their own: a group fires all of its
// list, an if-else one of two lists by its conditions, a random action one
// entry of its list.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CGroupAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CGroupAction, CActionLogic)

public:
    // Fires "Actions"; true whatever the list did.
    bool Execute() override;
    // The listed actions are probed in turn.
    bool ExecuteProbe() override;
};

class CIfElseAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CIfElseAction, CActionLogic)

public:
    // Its conditions choose the branch; they never stop the firing.
    bool CheckConditions() override;
    // Fires "On True Actions" when the conditions hold, else "On False Actions".
    bool Execute() override;
    // A hit only when the conditions hold and one of them matches the probe.
    bool ProbeConditions() override;
    // Probes the branch the conditions choose.
    bool ExecuteProbe() override;
};

class CRandomAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CRandomAction, CActionLogic)

public:
    // Fires one entry of "Actions" picked at random and answers its result;
    // false for an empty list or an entry that is no action.
    bool Execute() override;
};

} // namespace Kelvo
