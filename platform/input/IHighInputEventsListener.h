// Receiver of processed input and of the gesture recognisers' reports.
#pragma once

#include "core/base/MathTypes.h"
#include "platform/input/GestureEventInfo.h"

#include <cstdint>

namespace Kelvo {

class IHighInputEventsListener
{
public:
    virtual ~IHighInputEventsListener() = default;

    virtual void OnKeyDown(uint32_t keyCode, uint32_t modifiers) = 0;
    virtual void OnKeyUp(uint32_t keyCode, uint32_t modifiers) = 0;
    virtual void OnCharacter(uint32_t character) = 0;
    virtual void OnPointerDown(const vec2& position, uint32_t button, uint32_t modifiers) = 0;
    virtual void OnPointerUp(const vec2& position, uint32_t button, uint32_t modifiers) = 0;
    virtual void OnPointerMove(const vec2& position, uint32_t modifiers) = 0;
    virtual void OnMouseWheel(const vec2& position, float amount, uint32_t modifiers) = 0;
    virtual void OnTap(int32_t pointerKey, const vec2& position) = 0;
    // The record is valid during the call; its own state tells what happened.
    virtual void OnGestureBegin(int32_t pointerKey, SGestureEventInfo* info) = 0;
    virtual void OnGestureUpdate(int32_t pointerKey, SGestureEventInfo* info) = 0;
    virtual void OnGestureEnd(int32_t pointerKey, SGestureEventInfo* info) = 0;
    virtual void OnGestureCancel(int32_t pointerKey, SGestureEventInfo* info) = 0;
    virtual void OnGestureOther(int32_t pointerKey, SGestureEventInfo* info) = 0;
    virtual void UpdateHover(uint32_t time) = 0;
};

} // namespace Kelvo
