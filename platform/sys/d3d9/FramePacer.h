// Keeps the promise of D3DPRESENT_INTERVAL_ONE where the OpenGL context does
// not wait for vertical blanks itself (a surfaceless context, a virtual
// display, drivers that refuse a swap interval): a present returns no earlier
// than one refresh period after the previous one, so a main loop that relies
// on the interval does not spin.
#pragma once

#include <chrono>
#include <optional>

struct SDL_Window;

namespace Kelvo {

class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    // When the present now being made may return: one period of `hertz`
    // after the previous present, or at once when that has passed (or for the
    // first present). Counts this present as made at that time.
    Clock::time_point Next(int hertz);
    // The next present starts afresh.
    void Forget() { m_Previous.reset(); }

private:
    std::optional<Clock::time_point> m_Previous;
};

// The refresh rate of the display showing the window; 60 when the window or
// its display mode is unknown.
int RefreshRateOf(SDL_Window* window);

} // namespace Kelvo
