// The map's action that locks or unlocks a gear of the gears-on-pins
// puzzle; the minigame's motors and meshing stay as they are.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CGear2Object;

class CGears2MGChangeGearLockedAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CGears2MGChangeGearLockedAction, CActionLogic)

public:
    // False, changing nothing, when "Target" does not resolve.
    bool Execute() override;

private:
    bool m_Value = false;
    reference_ptr<CGear2Object> m_Target;
};

} // namespace Kelvo
