// One step of a clock table: where the clock goes and the frame it shows.
#pragma once

namespace Kelvo::Test {

struct SClockStep
{
    float seconds;
    bool absolute;
    int frame; // -1: Advance answers false
};

} // namespace Kelvo::Test
