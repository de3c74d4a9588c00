// Message boxes: an SDL box while SDL video runs on a real display, else the
// caption and text as one line on stderr.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

// type: MB_OK with MB_ICONERROR, MB_ICONWARNING or MB_ICONINFORMATION.
// Returns IDOK once the player has closed the box (or the line is written).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

} // namespace Kelvo
