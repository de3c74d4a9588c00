// The input service: key, button, pointer and touch state, drained from the
// input queue once per frame.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ILowLevelInputSource;
class IWidgetsInputManager;
class IInputPositionsTransformer;
class IHierarchy;

class IInput
{
public:
    virtual ~IInput() = default;
    virtual void SetLowLevelInputSource(std::shared_ptr<ILowLevelInputSource> source) = 0;
    // Empty when the source is gone.
    virtual std::shared_ptr<ILowLevelInputSource> GetLowLevelInputSource() = 0;
    virtual std::shared_ptr<IWidgetsInputManager> GetWidgetsInputManager() = 0;
    virtual void ResetInput() = 0;
    virtual void AttachToSource() = 0;
    // Bit 0 mouse, bit 3 touch.
    virtual uint32_t GetCapabilities() = 0;
    virtual bool HasMouse() = 0;
    virtual bool HasCapability1() = 0;
    virtual bool HasCapability2() = 0;
    virtual bool HasCapability1Or2() = 0;
    virtual bool HasTouch() = 0;
    virtual bool HasCapability4() = 0;
    virtual void SetInputMode(uint32_t mode) = 0;
    virtual uint32_t GetInputMode() = 0;
    virtual bool ShowOnScreenKeyboard() = 0;
    virtual void HideOnScreenKeyboard() = 0;
    virtual bool IsOnScreenKeyboardShown() = 0;
    virtual bool IsCursorOverWindow() = 0;
    virtual bool IsKeyDown(uint32_t keyCode) = 0;
    virtual IInputPositionsTransformer& GetPositionsTransformer() = 0;
    virtual std::string KeyCodeToName(uint32_t keyCode) = 0;
    // 0 for codes without a character.
    virtual char KeyCodeToChar(uint32_t keyCode) = 0;
    // 136 for characters without a key.
    virtual uint32_t CharToKeyCode(char character) = 0;
    virtual uint32_t MouseButtonToKeyCode(int32_t button) = 0;
    virtual bool KeyCodeToMouseButton(uint32_t keyCode, int32_t& button) = 0;
    virtual void ResetInputKeepModifiers(bool keep) = 0;
    // Once per frame, with the map that receives input.
    virtual void ProcessInput(std::shared_ptr<IHierarchy> inputMap) = 0;
    // 1 Alt, 2 Shift, 4 Ctrl.
    virtual uint32_t GetModifiers() = 0;
    virtual bool IsAltDown() = 0;
    virtual bool IsControlDown() = 0;
    virtual bool IsShiftDown() = 0;
    virtual bool WasPressed(uint32_t keyCode) = 0;
    virtual bool WasReleased(uint32_t keyCode) = 0;
    virtual vec2 GetPointerPosition() = 0;
    virtual const vec2& GetLastInputPosition() = 0;
    virtual bool HasActivePointer() = 0;
};

} // namespace Kelvo
