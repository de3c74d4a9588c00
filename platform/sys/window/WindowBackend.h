// The two back ends of the window layer behind one API: SDL2 (real windows,
// SDL events turned into messages) and headless (no video; tests post messages
// and set the screen, cursor and keys themselves).
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

enum class WindowBackend
{
    Sdl,
    Headless,
};

// Starts the chosen back end afresh: every class, window (without messages),
// queued message, capture, focus, key, cursor and touch state of the previous
// one is dropped, and SDL video that the layer started is stopped. SDL is the
// back end until this is called.
void SelectWindowBackend(WindowBackend backend);
WindowBackend GetWindowBackend();

// The headless machine's single display.
struct HeadlessDisplay
{
    int width = 1920;
    int height = 1080;
    RECT workArea{0, 0, 1920, 1080};
    int digitizer = 0; // what GetSystemMetrics(SM_DIGITIZER) answers
};

void SetHeadlessDisplay(const HeadlessDisplay& display);

// Presses or releases a key (or mouse button) in the layer's key state, as a
// device would; GetAsyncKeyState reads it back.
void SetHeadlessKeyState(int virtualKey, bool down);

} // namespace Kelvo
