// Mouse cursors: made from pixels with a hot spot, the system arrow and hand,
// and the class cursor a window of the class shows.
#pragma once

#include "platform/sys/window/WindowTypes.h"

#include <cstdint>

namespace Kelvo {

// The largest cursor the layer makes (what SM_CXCURSOR and SM_CYCURSOR answer).
constexpr int kLargestCursorSize = 32;

// System cursors of LoadCursor.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_HAND = 32649;

// The class cursor, for SetClassLongPtr and GetClassLongPtr.
constexpr int GCLP_HCURSOR = -12;

// A cursor of width x height pixels, each four bytes in memory: red, green,
// blue, alpha; rows from the top. A hot spot outside the image is moved onto
// its nearest edge pixel. Fails (null) for a size of 0 or above
// kLargestCursorSize, or without pixels.
HCURSOR CreateCursorFromPixels(const uint32_t* pixels, int width, int height, int hotX, int hotY);
// IDC_ARROW or IDC_HAND; the same handle every time. Null for other ids.
HCURSOR LoadCursor(HINSTANCE instance, int id);
// The system cursors are not destroyed.
BOOL DestroyCursor(HCURSOR cursor);

// What the layer knows of a cursor: kind (always a cursor), hot spot, size.
struct ICONINFO
{
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    int width;
    int height;
};
BOOL GetIconInfo(HICON icon, ICONINFO* info);

// GCLP_HCURSOR only: the cursor of the window's class, returning the previous
// one. While the pointer is over a window of the class SDL shows it.
ULONG_PTR SetClassLongPtr(HWND window, int index, intptr_t value);
ULONG_PTR GetClassLongPtr(HWND window, int index);

} // namespace Kelvo
