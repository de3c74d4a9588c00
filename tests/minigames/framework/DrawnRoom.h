// The room the fixture wires for a board is a panel over the screen's upper
// left corner, made after the board and so drawn over it: a press there
// reaches the room, not the piece below. The drawn boards keep their pieces'
// middles clear of it; a play that presses elsewhere keeps clear with this.
#pragma once

#include "tests/minigames/framework/BoardPlays.h"

#include <algorithm>
#include <cmath>

namespace Kelvo::test {

// How far the point lies from the room as drawn, less a point: at or below
// zero the room takes a press there.
inline float ClearOfRoom(const BoardPlayTest& t, const vec2& point)
{
    const vec2 a = t.Point("Scene.Room", {0.0f, 0.0f});
    const vec2 b = t.Point("Scene.Room", {1.0f, 1.0f});
    const float x = std::max({std::min(a.x, b.x) - point.x, 0.0f, point.x - std::max(a.x, b.x)});
    const float y = std::max({std::min(a.y, b.y) - point.y, 0.0f, point.y - std::max(a.y, b.y)});
    return std::hypot(x, y) - 1.0f;
}

} // namespace Kelvo::test
