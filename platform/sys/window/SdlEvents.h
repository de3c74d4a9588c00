// The bridge between SDL and the window layer.
#pragma once

#include "platform/sys/window/WindowTypes.h"

#include <SDL.h>

namespace Kelvo {

// Turns one SDL event into the window messages it stands for and posts them;
// returns how many were posted. Keys and text go to the focus window, else to
// the event's window; the mouse goes to the capturing window, else to the
// event's window; fingers go to the event's window when it is registered for
// touch. Peeking and waiting call this for every SDL event; tests call it with
// events they make.
int TranslateSdlEvent(const SDL_Event& event);

// The SDL window behind a window, null when headless. The caller draws it
// from now on, so the layer stops painting its background.
SDL_Window* GetSdlWindow(HWND window);

// The window id SDL events carry for the window; headless windows have a
// stand-in id so that tests can address them.
uint32_t GetWindowSdlId(HWND window);

} // namespace Kelvo
