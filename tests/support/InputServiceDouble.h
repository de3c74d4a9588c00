// A small input service and source for the input tests, installed behind a
// test core for the duration of a test.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "platform/input/IInput.h"
#include "platform/input/InputPositionsTransformer.h"
#include "platform/input/ILowLevelInputSource.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class FakeSource : public ILowLevelInputSource
{
public:
    vec2 clientSize{800, 600};
    float dpi = 96.0f;
    // Where the window's cursor stands: a queued pointer moves it with every
    // mouse event, so a reset of the input service reads it back there.
    vec2 cursor;

    void SetSink(std::shared_ptr<ILowLevelInput>) override {}
    int32_t GetCapabilities() override { return INPUT_CAPABILITY_MOUSE; }
    void UpdateMouseInside() override {}
    void SetCursorPosition(const vec2&) override {}
    vec2 GetCursorPosition() override { return cursor; }
    bool ShowOnScreenKeyboard() override { return false; }
    void HideOnScreenKeyboard() override {}
    bool IsPointInClient(const vec2&) override { return true; }
    bool IsCursorOverWindow() override { return true; }
    vec2 GetClientSize() override { return clientSize; }
    float GetDpi() override { return dpi; }
};

// A touch screen with a mouse: the input service reports touch.
class FakeTouchSource : public FakeSource
{
public:
    int32_t GetCapabilities() override { return INPUT_CAPABILITY_MOUSE | INPUT_CAPABILITY_TOUCH; }
};

class FakeInput : public IInput
{
public:
    uint32_t mode = 0;
    std::shared_ptr<ILowLevelInputSource> source;
    std::shared_ptr<IWidgetsInputManager> widgets;
    int attachCount = 0;
    vec2 pointer;
    uint32_t modifiers = 0;

    void SetLowLevelInputSource(std::shared_ptr<ILowLevelInputSource> s) override { source = std::move(s); }
    std::shared_ptr<ILowLevelInputSource> GetLowLevelInputSource() override { return source; }
    std::shared_ptr<IWidgetsInputManager> GetWidgetsInputManager() override { return widgets; }
    void ResetInput() override {}
    void AttachToSource() override { ++attachCount; }
    uint32_t GetCapabilities() override { return 1; }
    bool HasMouse() override { return true; }
    bool HasCapability1() override { return false; }
    bool HasCapability2() override { return false; }
    bool HasCapability1Or2() override { return false; }
    bool HasTouch() override { return false; }
    bool HasCapability4() override { return false; }
    void SetInputMode(uint32_t m) override { mode = m; }
    uint32_t GetInputMode() override { return mode; }
    bool ShowOnScreenKeyboard() override { return false; }
    void HideOnScreenKeyboard() override {}
    bool IsOnScreenKeyboardShown() override { return false; }
    bool IsCursorOverWindow() override { return true; }
    bool IsKeyDown(uint32_t) override { return false; }
    IInputPositionsTransformer& GetPositionsTransformer() override { return transformer; }
    std::string KeyCodeToName(uint32_t) override { return "Unknown input key code"; }
    char KeyCodeToChar(uint32_t) override { return 0; }
    uint32_t CharToKeyCode(char) override { return 136; }
    uint32_t MouseButtonToKeyCode(int32_t) override { return 136; }
    bool KeyCodeToMouseButton(uint32_t, int32_t& button) override
    {
        button = -1;
        return false;
    }
    void ResetInputKeepModifiers(bool) override {}
    void ProcessInput(std::shared_ptr<IHierarchy> map) override { processed.push_back(map); }
    uint32_t GetModifiers() override { return modifiers; }
    bool IsAltDown() override { return false; }
    bool IsControlDown() override { return false; }
    bool IsShiftDown() override { return false; }
    bool WasPressed(uint32_t) override { return false; }
    bool WasReleased(uint32_t) override { return false; }
    vec2 GetPointerPosition() override { return pointer; }
    const vec2& GetLastInputPosition() override { return lastInput; }
    bool HasActivePointer() override { return false; }

    vec2 lastInput;
    CInputPositionsTransformer transformer;
    // The map of each ProcessInput call, in order.
    std::vector<std::weak_ptr<IHierarchy>> processed;
};

// Installs a core whose input service is the fake, with a fake source.
class ScopedInputService
{
public:
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();

    ScopedInputService()
    {
        input->source = source;
        MeskServices().m_Input = input;
        SetMeskInstance(&m_core);
    }
    ~ScopedInputService()
    {
        SetMeskInstance(nullptr);
        MeskServices().m_Input.reset();
    }
    ScopedInputService(const ScopedInputService&) = delete;
    ScopedInputService& operator=(const ScopedInputService&) = delete;

private:
    CMesk m_core;
};

} // namespace Kelvo::test
