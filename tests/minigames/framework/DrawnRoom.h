// The room the fixture wires for a board is a panel over the screen's upper
// left corner, made after the board and so drawn over it: a press there
// reaches the room, not the piece below. The drawn boards keep their pieces'
// middles clear of it and on the screen; a play that presses elsewhere, or
// on what the board makes only once it is entered, keeps clear with these.
#pragma once

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/support/DrawnParents.h"

#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <string>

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

// Where the player presses what the path names: its drawn middle, or, where
// the room or the screen's edge hides that, the nearest point of it still
// seen. A board that hides it whole is not counted.
inline vec2 SeenPoint(const BoardPlayTest& t, const std::string& path)
{
    const vec2 screen{1024.0f, 768.0f};
    vec2 press;
    float nearest = 1.0f;
    for (int across = 1; across < 10; ++across)
        for (int down = 1; down < 10; ++down) {
            const vec2 fraction{0.1f * static_cast<float>(across), 0.1f * static_cast<float>(down)};
            const vec2 at = t.Point(path, fraction);
            const float off = (fraction - vec2(0.5f, 0.5f)).Length();
            if (off < nearest && ClearOfRoom(t, at) > 0.0f && Kelvo::Test::AllOnScreen({at}, screen, 1.0f)) {
                press = at;
                nearest = off;
            }
        }
    RC_PRE(nearest < 1.0f);
    return press;
}

} // namespace Kelvo::test
