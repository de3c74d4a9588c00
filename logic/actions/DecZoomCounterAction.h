// Counts a close-up's expiry down by one: the close-up named by "Target", or
// the one the action sits in when "Target" is left empty.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class IZoomExpiry;

class CDecZoomCounterAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDecZoomCounterAction, CActionLogic)

public:
    // False without a close-up.
    bool Execute() override;
    // Lets the close-up fire "OnExpired" when this decrement would, so the
    // probe sees the actions it triggers; a hit with or without a close-up.
    bool ExecuteProbe() override;

    // Empty "Target": the enclosing close-up; a set one only itself, empty
    // when it does not resolve.
    std::shared_ptr<IZoomExpiry> GetTargetContent() const;

    reference_ptr<CHierarchyObject> m_Target;
};

} // namespace Kelvo
