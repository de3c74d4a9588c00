#include "platform/sys/window/Displays.h"

#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/WindowState.h"

#include <SDL.h>

namespace Kelvo {

using namespace WindowLayer;

namespace {

RECT ToRect(const SDL_Rect& rect)
{
    return RECT{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

DisplayInfo HeadlessInfo(const HeadlessScreen& screen)
{
    const HeadlessDisplay& display = screen.display;
    DisplayInfo info;
    info.name = screen.name;
    info.bounds = RECT{screen.origin.x, screen.origin.y, screen.origin.x + display.width,
        screen.origin.y + display.height};
    info.work = display.workArea;
    info.modes = screen.modes;
    if (info.modes.empty())
        info.modes.push_back(DisplayMode{display.width, display.height, 60});
    return info;
}

std::vector<DisplayMode> SdlModes(int display)
{
    std::vector<DisplayMode> modes;
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back(DisplayMode{mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

} // namespace

std::vector<DisplayInfo> GetDisplays()
{
    State& state = GetState();
    Lock lock(state.lock);
    std::vector<DisplayInfo> displays;
    if (state.backend == WindowBackend::Headless) {
        for (const HeadlessScreen& screen : state.headless)
            displays.push_back(HeadlessInfo(screen));
        return displays;
    }
    std::string failure;
    if (!StartSdlVideo(state, failure))
        return displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect usable;
        if (SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0)
            usable = bounds;
        const char* name = SDL_GetDisplayName(i);
        displays.push_back(DisplayInfo{name ? name : "", ToRect(bounds), ToRect(usable), SdlModes(i)});
    }
    return displays;
}

} // namespace Kelvo
