// The engine's input service: drains the input queue once per frame into key,
// button, pointer and touch state, hands the events to the widget input
// manager and feeds touches (the left mouse button acting as touch -2) to the
// gesture sequences, and answers key, pointer and capability queries.
#pragma once

#include "platform/input/IInput.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputPositionsTransformer.h"

#include <array>
#include <map>
#include <memory>

namespace Kelvo {

class CGestureSequence;
class CLowLevelInput;

class CNewInput : public IInput
{
public:
    // Key codes with state: 0 to 134.
    static constexpr uint32_t kKeyCount = 135;
    // The touch id under which the left mouse button feeds the gestures.
    static constexpr int32_t kMouseTouchId = -2;

    // A ready service with a widget input manager from InputHooks(); empty,
    // with a log line, when no maker is installed.
    static std::shared_ptr<IInput> Create();
    CNewInput();
    ~CNewInput() override;
    CNewInput(const CNewInput&) = delete;
    CNewInput& operator=(const CNewInput&) = delete;
    bool Init(const std::shared_ptr<CNewInput>& self);

    void SetLowLevelInputSource(std::shared_ptr<ILowLevelInputSource> source) override;
    std::shared_ptr<ILowLevelInputSource> GetLowLevelInputSource() override { return m_source.lock(); }
    std::shared_ptr<IWidgetsInputManager> GetWidgetsInputManager() override;
    void ResetInput() override;
    void AttachToSource() override;
    uint32_t GetCapabilities() override { return m_capabilities; }
    bool HasMouse() override;
    bool HasCapability1() override { return (m_capabilities & 0x2) != 0; }
    bool HasCapability2() override { return (m_capabilities & 0x4) != 0; }
    bool HasCapability1Or2() override { return (m_capabilities & 0x6) != 0; }
    bool HasTouch() override;
    bool HasCapability4() override { return (m_capabilities & 0x10) != 0; }
    void SetInputMode(uint32_t mode) override;
    uint32_t GetInputMode() override { return m_mode; }
    bool ShowOnScreenKeyboard() override;
    void HideOnScreenKeyboard() override;
    bool IsOnScreenKeyboardShown() override { return m_keyboardShown; }
    bool IsCursorOverWindow() override;
    bool IsKeyDown(uint32_t keyCode) override;
    IInputPositionsTransformer& GetPositionsTransformer() override { return m_transformer; }
    std::string KeyCodeToName(uint32_t keyCode) override;
    char KeyCodeToChar(uint32_t keyCode) override;
    uint32_t CharToKeyCode(char character) override;
    uint32_t MouseButtonToKeyCode(int32_t button) override;
    bool KeyCodeToMouseButton(uint32_t keyCode, int32_t& button) override;
    void ResetInputKeepModifiers(bool keep) override;
    void ProcessInput(std::shared_ptr<IHierarchy> inputMap) override;
    uint32_t GetModifiers() override;
    bool IsAltDown() override { return IsKeyDown(KEY_ALT); }
    bool IsControlDown() override { return IsKeyDown(KEY_CTRL); }
    bool IsShiftDown() override { return IsKeyDown(KEY_SHIFT); }
    bool WasPressed(uint32_t keyCode) override;
    bool WasReleased(uint32_t keyCode) override;
    vec2 GetPointerPosition() override { return m_state.pointer; }
    const vec2& GetLastInputPosition() override { return m_state.lastInputPosition; }
    bool HasActivePointer() override { return !m_state.touches.empty(); }

    // The queue the source reports to.
    std::shared_ptr<CLowLevelInput> GetQueue() const { return m_queue; }
    // The touches that are down, with their previous positions and velocities.
    const std::map<int32_t, STouchInfo>& GetActiveTouches() const { return m_state.touches; }

private:
    struct SKeyState
    {
        bool down = false;
        bool pressed = false;
        bool released = false;
    };

    struct SInputState
    {
        vec2 pointer;
        vec2 previousPointer;
        std::array<SKeyState, 3> buttons{};
        bool mouseInside = false;
        std::map<int32_t, STouchInfo> touches;
        std::array<SKeyState, kKeyCount> keys{};
        std::map<int32_t, int32_t> touchSequences;
        std::map<int32_t, std::shared_ptr<CGestureSequence>> sequences;
        vec2 lastInputPosition;
    };

    void DrainQueue();
    void HandleEvent(SInputEvent& event);
    void FeedTouch(STouchInfo& touch);
    void ResetState(bool keepModifiers);
    void SyncModifiers(uint32_t modifiers);
    void PressKey(uint32_t keyCode);
    void ReleaseKey(uint32_t keyCode);
    void OnMouseEntered();
    void OnMouseLeft();
    void RemoveFinishedSequences();

    std::weak_ptr<CNewInput> m_self;
    std::weak_ptr<ILowLevelInputSource> m_source;
    std::shared_ptr<CLowLevelInput> m_queue;
    uint32_t m_capabilities = 0;
    uint32_t m_mode = 0;
    SInputState m_state;
    std::shared_ptr<IWidgetsInputManager> m_widgets;
    bool m_initialised = false;
    bool m_keyboardShown = false;
    CInputPositionsTransformer m_transformer;
};

} // namespace Kelvo
