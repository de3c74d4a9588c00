// What the circuit puzzles of both minigame collections share: the open-side
// query of a connector turned by quarter turns, the connector's fields, and
// the fragment's fields, events, load step (a power source is powered from
// load on) and power change.
#pragma once

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <memory>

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

// The fragment the connector's field for the side names; empty when none.
template <class Fragment>
std::shared_ptr<Fragment> CircuitSideFragment(ECircuitSide side, const reference_ptr<Fragment>& up,
                                              const reference_ptr<Fragment>& right,
                                              const reference_ptr<Fragment>& down, const reference_ptr<Fragment>& left)
{
    switch (side) {
    case ECircuitSide::Up:
        return up.Get();
    case ECircuitSide::Right:
        return right.Get();
    case ECircuitSide::Down:
        return down.Get();
    case ECircuitSide::Left:
        return left.Get();
    }
    return nullptr;
}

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

// The connector's table: the four side references, the four openings of its
// unturned state, "Rotations to solve", and the saved turn state. Called
// from the connector's own declaration routine with its members, in that order.
template <auto UpSide, auto RightSide, auto DownSide, auto LeftSide, auto FlowUp, auto FlowDown, auto FlowLeft,
          auto FlowRight, auto RotationsToSolve, auto LoadedFromSave, auto InitialRotation, auto RotationState, class C>
void DeclareCircuitConnectorFields(CClassDeclaration<C>& c)
{
    c.template Field<UpSide>("Up Side").Describe("Neighbouring fragment of circuit, above connector");
    c.template Field<RightSide>("Right Side").Describe("Neighbouring fragment of circuit, right of connector");
    c.template Field<DownSide>("Down Side").Describe("Neighbouring fragment of circuit, below connector");
    c.template Field<LeftSide>("Left Side").Describe("Neighbouring fragment of circuit, left of connector");
    c.template Field<FlowUp>("Flow up");
    c.template Field<FlowDown>("Flow down");
    c.template Field<FlowLeft>("Flow left");
    c.template Field<FlowRight>("Flow right");
    c.template Field<RotationsToSolve>("Rotations to solve");
    c.template Field<LoadedFromSave>("loaded_from_save").Flags(FIELD_FLAG_MARKED);
    c.template Field<InitialRotation>("initial_rotation").Flags(FIELD_FLAG_MARKED);
    c.template Field<RotationState>("rotation_state").Flags(FIELD_FLAG_MARKED);
}

// The fragment's load: the piece's own load, then a source is powered.
void LoadCircuitFragment(CMinigameObject& fragment, bool isPowerSource, bool& isPowered);

// The fragment keeps what the spread reached: "OnPowerTurnedOn" or
// "OnPowerTurnedOff" first when that changes its power.
void ApplyCircuitFragmentPower(CMinigameObject& fragment, bool reached, bool& isPowered);

} // namespace Kelvo
