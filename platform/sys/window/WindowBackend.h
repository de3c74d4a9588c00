// The two back ends of the window layer behind one API: SDL2 (real windows,
// SDL events turned into messages) and headless (no video; tests post messages
// and set the screen, cursor and keys themselves).
#pragma once

#include "platform/sys/window/WindowTypes.h"

#include <string>
#include <vector>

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

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0; // Hz
};

// The headless machine's primary display.
struct HeadlessDisplay
{
    int width = 1920;
    int height = 1080;
    RECT workArea{0, 0, 1920, 1080};
    int digitizer = 0; // what GetSystemMetrics(SM_DIGITIZER) answers
};

// One display of a headless machine with several; the first is the primary.
struct HeadlessScreen
{
    HeadlessDisplay display;
    POINT origin{0, 0}; // top left corner in screen coordinates
    std::string name = "Headless";
    std::vector<DisplayMode> modes; // empty: only its own size at 60 Hz
};

void SetHeadlessDisplay(const HeadlessDisplay& display);
// An empty list stands for one default display.
void SetHeadlessScreens(const std::vector<HeadlessScreen>& screens);

// Presses or releases a key (or mouse button) in the layer's key state, as a
// device would; GetAsyncKeyState reads it back.
void SetHeadlessKeyState(int virtualKey, bool down);

} // namespace Kelvo
