// The few things the input code asks of the engine core and its input
// service, each answering sensibly while either is missing.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IActiveWidgetsFilter;
class ICursor;
class IInput;
class IWidgetsInputManager;

// The engine core's input service and cursor; empty without a core or service.
std::shared_ptr<IInput> GetCurrentInput();
std::shared_ptr<ICursor> GetCurrentCursor();

// The input service's mode; 0 (no conversion) without a service.
uint32_t GetCurrentInputMode();

// Client size of the input service's source; (0, 0) without one.
vec2 GetInputSourceClientSize();

// Dots per inch of the input service's source; 96 (the desktop's) without one.
float GetInputSourceDpi();

// The input service's modifier word, pointer position and last input
// position; 0 and (0, 0) without a service.
uint32_t GetInputModifiers();
vec2 GetInputPointerPosition();
vec2 GetLastInputPosition();

// The input service's name of a key code; its fixed answer without a service.
std::string GetInputKeyCodeName(uint32_t keyCode);

// Ends a pointer in the widget input manager; nothing without an input service.
void EndWidgetPointer(int32_t pointerKey);

// The input service's widget input manager; empty without a service.
std::shared_ptr<IWidgetsInputManager> GetCurrentWidgetsInputManager();
// That manager's filter of the widgets that take input; null without a manager.
IActiveWidgetsFilter* GetCurrentActiveWidgetsFilter();

// Tells the engine core whether the application is active; nothing without a core.
void SetCoreApplicationActive(bool active);

// Asks the input service to attach to its source again; nothing without one.
void ReattachInputService();

} // namespace Kelvo
