// A platform's source of raw input: it reports the window's keys, mouse and
// touches to its sink and answers questions about the cursor and the window.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class ILowLevelInput;

// Capability bits.
enum EInputCapability : uint32_t
{
    INPUT_CAPABILITY_MOUSE = 1,
    INPUT_CAPABILITY_TOUCH = 8,
};

class ILowLevelInputSource
{
public:
    virtual ~ILowLevelInputSource() = default;

    // Replaces the sink; an empty one silences the source.
    virtual void SetSink(std::shared_ptr<ILowLevelInput> sink) = 0;
    virtual int32_t GetCapabilities() = 0;
    // Reports the mouse entering or leaving the window since the last call.
    virtual void UpdateMouseInside() = 0;
    // Positions are client-area pixels, origin at the top left.
    virtual void SetCursorPosition(const vec2& position) = 0;
    virtual vec2 GetCursorPosition() = 0;
    virtual bool ShowOnScreenKeyboard() = 0;
    virtual void HideOnScreenKeyboard() = 0;
    virtual bool IsPointInClient(const vec2& point) = 0;
    virtual bool IsCursorOverWindow() = 0;
    virtual vec2 GetClientSize() = 0;
    virtual float GetDpi() = 0;
};

} // namespace Kelvo
