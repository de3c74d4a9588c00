// The input event record queued for every report of the platform source, and
// the touch block that gestures are made of.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>

namespace Kelvo {

// Touch phases.
enum ETouchPhase : uint32_t
{
    TOUCH_CANCEL = 0,
    TOUCH_BEGIN = 1,
    TOUCH_MOVE = 2,
    TOUCH_END = 3,
};

// Input event kinds.
enum EInputEventKind : uint32_t
{
    INPUT_EVENT_TOUCH = 0,
    INPUT_EVENT_MOUSE_MOVE = 1,
    INPUT_EVENT_BUTTON_DOWN = 2,
    INPUT_EVENT_BUTTON_UP = 3,
    INPUT_EVENT_WHEEL = 4,
    INPUT_EVENT_MOUSE_ENTER = 5,
    INPUT_EVENT_MOUSE_LEAVE = 6,
    INPUT_EVENT_KEY_DOWN = 7,
    INPUT_EVENT_KEY_UP = 8,
    INPUT_EVENT_CHARACTER = 9,
    INPUT_EVENT_NONE = 10,
};

// Modifier word bits.
enum EInputModifier : uint32_t
{
    MODIFIER_ALT = 1,
    MODIFIER_SHIFT = 2,
    MODIFIER_CTRL = 4,
};

// Engine key codes (0 to 135); KEY_NONE means no key.
enum EKeyCode : uint32_t
{
    KEY_MOUSE_LEFT = 1,
    KEY_MOUSE_RIGHT = 2,
    KEY_MOUSE_MIDDLE = 3,
    KEY_RIGHT = 4,
    KEY_LEFT = 5,
    KEY_UP = 6,
    KEY_DOWN = 7,
    KEY_WINDOWS = 8,
    KEY_BACKSPACE = 10,
    KEY_DELETE = 11,
    KEY_ALT = 12,
    KEY_CTRL = 13,
    KEY_SHIFT = 14,
    KEY_PRINT_SCREEN = 17,
    KEY_SPACE = 18,
    KEY_ENTER = 19,
    KEY_TAB = 20,
    KEY_CAPS_LOCK = 21,
    KEY_INSERT = 22,
    KEY_ESCAPE = 23,
    KEY_PAGE_UP = 24,
    KEY_PAGE_DOWN = 25,
    KEY_HOME = 26,
    KEY_END = 27,
    KEY_NUMPAD_MULTIPLY = 28,
    KEY_NUMPAD_DIVIDE = 33,
    KEY_COMMA = 34,
    KEY_PERIOD = 35,
    KEY_A = 36,
    KEY_Z = 61,
    KEY_0 = 62,
    KEY_9 = 71,
    KEY_NUMPAD_0 = 72,
    KEY_F1 = 82,
    KEY_F24 = 105,
    KEY_TILDE = 106,
    KEY_GRAVE = 107,
    KEY_EMULATED_HOME = 131,
    KEY_EMULATED_PAGE_UP = 132,
    KEY_EMULATED_PAGE_DOWN = 133,
    KEY_EMULATED_END = 134,
    KEY_NONE = 136,
};

// Mouse buttons as the input layer numbers them.
enum EMouseButton : uint32_t
{
    MOUSE_LEFT = 0,
    MOUSE_RIGHT = 1,
    MOUSE_MIDDLE = 2,
};

// What the input service calls every key code.
inline constexpr const char* kUnknownKeyCodeName = "Unknown input key code";

// Key code of a mouse button: 0 left -> 1, 1 right -> 2, 2 middle -> 3, others none.
constexpr uint32_t MouseButtonToKeyCode(int32_t button)
{
    return button >= 0 && button <= 2 ? static_cast<uint32_t>(button) + KEY_MOUSE_LEFT : KEY_NONE;
}

// One touch point at one moment; the input service fills the previous
// position and the velocity when it drains the queue.
struct STouchInfo
{
    int32_t touchId = 0;
    vec2 position;
    vec2 previousPosition;
    vec2 velocity;
    uint32_t phase = TOUCH_CANCEL;
    uint32_t time = 0; // milliseconds of GetTickCountMs; only differences count
};

struct SInputEvent
{
    uint32_t kind = INPUT_EVENT_NONE;
    vec2 position;
    uint32_t key = KEY_NONE;
    uint32_t button = 0;
    uint32_t character = 0;
    float wheel = 0.0f;
    STouchInfo touch;
    uint32_t modifiers = 0;
};

} // namespace Kelvo
