// Actions on the game-wide inventory bar (block, freeze, auto-hide) and on
// the inventory hidden-object scenes (start, finish). Without an inventory
// the bar actions answer false.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CBlockInventoryAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CBlockInventoryAction, CActionLogic)

public:
    // The action object itself is the blocker: an unblock takes back only
    // what the same object blocked.
    bool Execute() override;

    bool m_Block = true;
};

class CFreezeInventoryAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CFreezeInventoryAction, CActionLogic)

public:
    bool Execute() override;

    bool m_Freeze = false;
    bool m_AsSlidIn = false;
};

class CSetInventoryAutoHidingAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetInventoryAutoHidingAction, CActionLogic)

public:
    bool Execute() override;

    bool m_EnableAutoHiding = true;
};

class CStartIHOSInstanceAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStartIHOSInstanceAction, CActionLogic)

public:
    // The scene's answer: false when it runs or finished already.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Instance;
};

class CFinishIHOSInstanceAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CFinishIHOSInstanceAction, CActionLogic)

public:
    // Finishes a scene or closes a scene's inventory; false for anything else.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Instance;
};

} // namespace Kelvo
