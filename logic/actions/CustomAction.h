// A custom action holds an action list that trigger actions run by
// reference, so several events can share one list; "Only Once" lets it run
// a single time.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <cstdint>

namespace Kelvo {

enum ECustomActionFlags : uint32_t
{
    CUSTOM_ACTION_FLAG_ONLY_ONCE = 0x400,
    CUSTOM_ACTION_FLAG_WAS_EXECUTED = 0x800,
};

// Not an action itself: action lists skip it.
class CCustomAction : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CCustomAction, CHierarchyObject)

public:
    // Fires "OnTrigger" and answers whether any of it did something. A probe
    // does not use up an "Only Once" run.
    virtual bool Trigger(bool probing);
};

class CTriggerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CTriggerAction, CActionLogic)

public:
    // The custom action's answer; false when the reference does not resolve.
    bool Execute() override;
    // Probes the custom action's list without marking it run.
    bool ExecuteProbe() override;

private:
    reference_ptr<CCustomAction> m_CustomAction;
};

} // namespace Kelvo
