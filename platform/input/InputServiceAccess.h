// The few things the input code asks of the engine core and its input
// service, each answering sensibly while either is missing.
#pragma once

#include <cstdint>

namespace Kelvo {

// Dots per inch of the input service's source; 96 (the desktop's) without one.
float GetInputSourceDpi();

// Ends a pointer in the widget input manager; nothing without an input service.
void EndWidgetPointer(int32_t pointerKey);

// Tells the engine core whether the application is active; nothing without a core.
void SetCoreApplicationActive(bool active);

// Asks the input service to attach to its source again; nothing without one.
void ReattachInputService();

} // namespace Kelvo
