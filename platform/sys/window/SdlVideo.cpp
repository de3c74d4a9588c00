#include "platform/sys/window/SdlVideo.h"

#include "platform/sys/window/SdlEvents.h"

#include <SDL.h>

#include <strings.h>

namespace Kelvo::WindowLayer {
namespace {

constexpr unsigned kGlColorBufferBit = 0x4000;

bool IsScreenless(const char* driver)
{
    return driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}

// SDL_VIDEODRIVER may list several drivers separated by commas.
bool DriverWasAsked(const char* driver)
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || !driver)
        return false;
    std::string list = asked;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

uint32_t WakeEventType()
{
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

} // namespace

bool StartSdlVideo(State& state, std::string& failure)
{
    if (state.videoStarted)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsScreenless(driver) && !DriverWasAsked(driver)) {
        failure = std::string("no display (SDL fell back to the \"") + driver + "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Where the pointer is before it first moves over a window.
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    state.cursor = POINT{x, y};
    state.wakeEvent = WakeEventType();
    state.videoThread = std::this_thread::get_id();
    state.videoStarted = true;
    return true;
}

void StopSdlVideo(State& state)
{
    if (!state.videoStarted)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.videoStarted = false;
}

void PumpSdlEvents()
{
    {
        State& state = GetState();
        Lock lock(state.lock);
        if (!state.videoStarted)
            return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateSdlEvent(event);
}

void WaitForSdlEvent()
{
    SDL_Event event;
    if (SDL_WaitEvent(&event))
        TranslateSdlEvent(event);
    else
        SDL_Delay(1);
}

void WakeSdlWait(State& state)
{
    if (!state.videoStarted || std::this_thread::get_id() == state.videoThread || state.wakeEvent == uint32_t(-1))
        return;
    SDL_Event event{};
    event.type = state.wakeEvent;
    SDL_PushEvent(&event);
}

bool SdlDriverIsHeadless()
{
    return IsScreenless(SDL_GetCurrentVideoDriver());
}

void PaintBlack(SDL_Window* window)
{
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) {
        // A throw-away context: the renderer makes its own when it takes the window.
        SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext previous = SDL_GL_GetCurrentContext();
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context)
            return;
        using ClearColor = void (*)(float, float, float, float);
        using Clear = void (*)(unsigned);
        auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
        auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
        if (clearColor && clear) {
            clearColor(0.0f, 0.0f, 0.0f, 1.0f);
            clear(kGlColorBufferBit);
            SDL_GL_SwapWindow(window);
        }
        SDL_GL_DeleteContext(context);
        if (previous)
            SDL_GL_MakeCurrent(previousWindow, previous);
        return;
    }
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window);
    }
}

} // namespace Kelvo::WindowLayer
