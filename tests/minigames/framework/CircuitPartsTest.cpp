// The connector's open sides turn with it: a quarter turn moves the opening
// that faced up to the right.
#include "minigames/framework/CircuitParts.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Side = ECircuitSide;

struct SOpenSideCase
{
    int32_t state;
    Side side;
    bool open;
};

// Only "Flow up" and "Flow right" are set.
TEST(CircuitOpenSides, UpAndRightOpeningsTurnWithTheState)
{
    SCircuitFlows flows;
    flows.m_Up = true;
    flows.m_Right = true;
    const SOpenSideCase cases[] = {
        {0, Side::Up, true},    {0, Side::Right, true},  {0, Side::Down, false},  {0, Side::Left, false},
        {1, Side::Up, false},   {1, Side::Right, true},  {1, Side::Down, true},   {1, Side::Left, false},
        {2, Side::Up, false},   {2, Side::Right, false}, {2, Side::Down, true},   {2, Side::Left, true},
        {3, Side::Up, true},    {3, Side::Right, false}, {3, Side::Down, false},  {3, Side::Left, true},
        {4, Side::Up, false},   {-1, Side::Right, false},
    };
    for (const SOpenSideCase& c : cases)
        EXPECT_EQ(IsCircuitSideOpen(flows, c.state, c.side), c.open)
            << "state " << c.state << " side " << static_cast<int>(c.side);
}

TEST(CircuitOpenSides, EachOpeningFacesItsOwnSideInEveryState)
{
    // One opening at a time: in state k it faces k steps on from where it started.
    const Side order[] = {Side::Up, Side::Right, Side::Down, Side::Left};
    for (int start = 0; start < 4; ++start) {
        SCircuitFlows flows;
        flows.m_Up = start == 0;
        flows.m_Right = start == 1;
        flows.m_Down = start == 2;
        flows.m_Left = start == 3;
        for (int32_t state = 0; state < 4; ++state)
            for (int side = 0; side < 4; ++side)
                EXPECT_EQ(IsCircuitSideOpen(flows, state, order[side]), side == (start + state) % 4)
                    << start << " " << state << " " << side;
    }
}

} // namespace
} // namespace Kelvo
