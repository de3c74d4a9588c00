#include "platform/sys/window/WindowBackend.h"

#include "platform/sys/window/WindowState.h"

namespace Kelvo {

using namespace WindowLayer;

void SelectWindowBackend(WindowBackend backend)
{
    State& state = GetState();
    Lock lock(state.lock);
    ResetState(state, backend);
}

WindowBackend GetWindowBackend()
{
    State& state = GetState();
    Lock lock(state.lock);
    return state.backend;
}

void SetHeadlessDisplay(const HeadlessDisplay& display)
{
    HeadlessScreen screen;
    screen.display = display;
    SetHeadlessScreens({screen});
}

void SetHeadlessScreens(const std::vector<HeadlessScreen>& screens)
{
    State& state = GetState();
    Lock lock(state.lock);
    state.headless = screens.empty() ? std::vector<HeadlessScreen>(1) : screens;
}

void SetHeadlessKeyState(int virtualKey, bool down)
{
    State& state = GetState();
    Lock lock(state.lock);
    if (virtualKey >= 0 && virtualKey < 256)
        state.keys[virtualKey] = down;
}

} // namespace Kelvo
