#include "platform/sys/d3d9/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace Kelvo {

FramePacer::Clock::time_point FramePacer::Next(int hertz)
{
    const Clock::time_point now = Clock::now();
    Clock::time_point due = now;
    if (m_Previous) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz));
        // From the previous present's due time, so that oversleeping does not add up.
        due = std::max(now, *m_Previous + period);
    }
    m_Previous = due;
    return due;
}

int RefreshRateOf(SDL_Window* window)
{
    constexpr int kUnknown = 60;
    if (!window)
        return kUnknown;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kUnknown;
    return mode.refresh_rate;
}

} // namespace Kelvo
