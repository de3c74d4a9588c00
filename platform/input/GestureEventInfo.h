// Gesture kinds, recogniser states and the records that recognisers hand to
// their listener.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <set>

namespace Kelvo {

class CHierarchyObject;

enum EGestureKind : int32_t
{
    GESTURE_TAP = 0,
    GESTURE_DRAG = 1,
    GESTURE_GRAB = 2,
    GESTURE_PINCH = 3,
    GESTURE_ROTATION = 4,
    GESTURE_FIRST_TOUCH = 5,
    GESTURE_FLICK = 6,
    GESTURE_LONG_PRESS = 7,
    GESTURE_PRESS = 8,
    GESTURE_SIMPLE_TOUCH = 9,
    GESTURE_FOUR_TAP = 10,
    GESTURE_USER_FIRST = 11,
    GESTURE_USER_LAST = 20,
};

// Recogniser states; reported records carry 2 to 6.
enum EGestureState : int32_t
{
    GESTURE_POSSIBLE = 0,
    GESTURE_RECOGNIZED = 1,
    GESTURE_REPORTED = 2,
    GESTURE_BEGAN = 3,
    GESTURE_UPDATED = 4,
    GESTURE_ENDED = 5,
    GESTURE_CANCELLED = 6,
    GESTURE_FAILED = 7,
};

using GestureKindSet = std::set<int32_t>;

// Target codes written by the widget input manager.
enum EGestureTarget : int32_t
{
    GESTURE_TARGET_MOUSE = 1,
    GESTURE_TARGET_TOUCH = 8,
};

struct SGestureEventInfo
{
    int32_t targetCode = 0;
    int32_t kind = 0;
    int32_t state = 0;
    vec2 position;
    uint32_t reserved = 0;
};

// A press gesture made by a touch. The left mouse button feeds the recognisers
// too, but its presses already reach widgets as button events and clicks.
inline bool IsTouchPress(const SGestureEventInfo& info)
{
    return info.kind == GESTURE_PRESS && info.targetCode == GESTURE_TARGET_TOUCH;
}

struct SFlickGestureEventInfo : SGestureEventInfo
{
    vec2 velocity;
};

struct SDragGestureEventInfo : SGestureEventInfo
{
    vec2 grabOffset;
    vec2 localPosition;
    vec2 delta; // movement since the previous report
    vec2 velocity;
    int32_t layer = 7;
    std::shared_ptr<CHierarchyObject> dropTarget;
    std::shared_ptr<CHierarchyObject> widgetUnder;
};

// Grab steps.
enum EGrabStep : int32_t
{
    GRAB_STEP_SECOND_TAP = 0,
    GRAB_STEP_DRAG_STARTED = 3,
    GRAB_STEP_DRAGGING = 4,
    GRAB_STEP_DRAG_ENDED = 5,
};

struct SGrabGestureEventInfo : SGestureEventInfo
{
    int32_t button = 3; // 0 left, 1 right, 2 middle, 3 touch
    uint32_t modifiers = 0;
    vec2 grabOffset;
    vec2 localPosition;
    vec2 delta;
    int32_t layer = 7;
    bool keepGrabbing = false; // a listener sets it to refuse an end
    std::shared_ptr<CHierarchyObject> dropTarget;
    std::shared_ptr<CHierarchyObject> widgetUnder;
    int32_t grabStep = 0;
};

struct SPinchGestureEventInfo : SGestureEventInfo
{
    float scale = 1.0f;       // current finger distance over the distance at the start
    float scaleChange = 1.0f; // scale over the previous scale
    vec2 widgetScale{1.0f, 1.0f}; // the target widget's scale when the pinch began
};

struct SRotationGestureEventInfo : SGestureEventInfo
{
    float rotation = 0.0f; // radians, clockwise on screen positive
    float rotationChange = 0.0f;
    float widgetRotation = 0.0f; // the target widget's global rotation when the rotation began
};

} // namespace Kelvo
