#include "minigames/framework/CircuitParts.h"

#include "minigames/framework/MinigameObject.h"

namespace Kelvo {

bool IsCircuitSideOpen(const SCircuitFlows& flows, int32_t state, ECircuitSide side)
{
    if (state < 0 || state > 3)
        return false;
    // The openings in the order up, right, down, left: a quarter turn moves
    // each one a step on, so the side looks state steps back.
    const bool openings[4] = {flows.m_Up, flows.m_Right, flows.m_Down, flows.m_Left};
    const int32_t index = static_cast<int32_t>(side);
    return openings[(index - state + 4) % 4];
}

void LoadCircuitFragment(CMinigameObject& fragment, bool isPowerSource, bool& isPowered)
{
    fragment.CMinigameObject::OnLoad();
    if (isPowerSource)
        isPowered = true;
}

void ApplyCircuitFragmentPower(CMinigameObject& fragment, bool reached, bool& isPowered)
{
    if (reached != isPowered)
        fragment.FireActionList(reached ? "OnPowerTurnedOn" : "OnPowerTurnedOff");
    isPowered = reached;
}

} // namespace Kelvo
