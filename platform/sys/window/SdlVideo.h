// Inside the window layer only: the SDL video subsystem it runs on.
#pragma once

#include "platform/sys/window/WindowState.h"

#include <string>

namespace Kelvo::WindowLayer {

// Starts SDL video once (SDL_VIDEODRIVER is honoured). Fails when there is no
// display: SDL falling back by itself to a driver without a screen counts as none.
bool StartSdlVideo(State& state, std::string& failure);
void StopSdlVideo(State& state);

// Both run without the lock held.
void PumpSdlEvents();
void WaitForSdlEvent();

// Lets a thread blocked in WaitForSdlEvent see a message posted from another thread.
void WakeSdlWait(State& state);

// The running driver has no screen anybody looks at (dummy, offscreen).
bool SdlDriverIsHeadless();

// Fills a window nobody draws yet with black, the class background.
void PaintBlack(SDL_Window* window);

} // namespace Kelvo::WindowLayer
