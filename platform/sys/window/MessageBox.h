// Message boxes: the caption and text as one line in the log, and a box on
// the display where there is one (SDL's, else xmessage's).
#pragma once

#include "platform/sys/window/WindowTypes.h"

#include <functional>

namespace Kelvo {

// type: MB_OK with MB_ICONERROR, MB_ICONWARNING or MB_ICONINFORMATION.
// Returns IDOK once the player has closed the box (or at once without one).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Shows a box and waits until the player closes it; false when none could be
// shown. Tests put their own in place of the display's.
using MessageBoxDisplay = std::function<bool(HWND owner, const char* text, const char* caption, UINT type)>;
// An empty function restores the display's.
void SetMessageBoxDisplay(MessageBoxDisplay display);

} // namespace Kelvo
