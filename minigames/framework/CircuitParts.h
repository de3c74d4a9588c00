// What the circuit puzzles of both minigame collections share: the open-side
// query of a connector turned by quarter turns, and the fragment's fields,
// events, load step (a power source is powered from load on) and power
// change.
#pragma once

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

#include <cstdint>

namespace Kelvo {

class CMinigameObject;

enum class ECircuitSide { Up, Right, Down, Left };

// The openings a connector declares for its unturned state.
struct SCircuitFlows
{
    bool m_Up = false;
    bool m_Down = false;
    bool m_Left = false;
    bool m_Right = false;
};

// The side is open with the connector turned by state quarter turns in the
// positive direction: the opening that faced up faces right after one. Every
// side is closed in a state outside 0..3.
bool IsCircuitSideOpen(const SCircuitFlows& flows, int32_t state, ECircuitSide side);

// The fragment's table: "Is Power Source", the saved "Is Powered" and the two
// power events. Called from the fragment's own declaration routine with its members.
template <auto IsPowerSource, auto IsPowered, class C>
void DeclareCircuitFragmentFields(CClassDeclaration<C>& c)
{
    c.template Field<IsPowerSource>("Is Power Source").Describe("Determines if this part of circuit generates voltage");
    c.template Field<IsPowered>("Is Powered").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnPowerTurnedOn");
    c.EventField("OnPowerTurnedOff");
}

// The fragment's load: the piece's own load, then a source is powered.
void LoadCircuitFragment(CMinigameObject& fragment, bool isPowerSource, bool& isPowered);

// The fragment keeps what the spread reached: "OnPowerTurnedOn" or
// "OnPowerTurnedOff" first when that changes its power.
void ApplyCircuitFragmentPower(CMinigameObject& fragment, bool reached, bool& isPowered);

} // namespace Kelvo
