// The game window's input source: turns its key, character, mouse and touch
// messages into reports to the input queue, with raw client-area positions
// and engine key codes.
#pragma once

#include "platform/input/ILowLevelInputSource.h"
#include "platform/sys/window/WindowTypes.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class Win32LowLevelInputSource : public ILowLevelInputSource
{
public:
    // Empty only when initialisation fails, which it never does.
    static std::shared_ptr<Win32LowLevelInputSource> Create(HWND window);
    ~Win32LowLevelInputSource() override;

    void SetSink(std::shared_ptr<ILowLevelInput> sink) override;
    int32_t GetCapabilities() override { return m_capabilities; }
    void UpdateMouseInside() override;
    void SetCursorPosition(const vec2& position) override;
    vec2 GetCursorPosition() override;
    bool ShowOnScreenKeyboard() override { return false; }
    void HideOnScreenKeyboard() override {}
    bool IsPointInClient(const vec2& point) override;
    bool IsCursorOverWindow() override;
    vec2 GetClientSize() override;
    float GetDpi() override { return 96.0f; }

    bool Init(const std::shared_ptr<Win32LowLevelInputSource>& self, HWND window);
    // Called for every message of the window before its own handling; true
    // when the message was consumed. The arguments come in the window
    // procedure's order.
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The window procedure's latest client size; 0 means unknown.
    void SetClientSize(int32_t width, int32_t height);
    void NotifyActivated();
    void NotifyDeactivated();

    // Engine key code of a virtual key; KEY_NONE for keys the engine ignores.
    static uint32_t VirtualKeyToKeyCode(WPARAM virtualKey);

private:
    // The touch functions, present only with a ready touch digitizer.
    struct STouchFunctions
    {
        BOOL (*closeTouchInputHandle)(HTOUCHINPUT);
        BOOL (*getTouchInputInfo)(HTOUCHINPUT, UINT, TOUCHINPUT*, int);
        BOOL (*isTouchWindow)(HWND, ULONG*);
        BOOL (*registerTouchWindow)(HWND, ULONG);
        BOOL (*unregisterTouchWindow)(HWND);
    };

    Win32LowLevelInputSource() = default;

    void LoadTouchFunctions();
    void ReportKey(WPARAM virtualKey, bool down);
    bool ReportMouse(UINT message, LPARAM lParam, WPARAM wParam);
    void ReportTouch(HWND window, LPARAM lParam, WPARAM wParam);
    static uint32_t ReadModifiers();

    std::weak_ptr<Win32LowLevelInputSource> m_self;
    HWND m_window = nullptr;
    int32_t m_capabilities = 0;
    std::shared_ptr<ILowLevelInput> m_sink;
    std::unique_ptr<STouchFunctions> m_touch;
    bool m_mouseInside = false;
    int32_t m_clientWidth = 0;
    int32_t m_clientHeight = 0;
};

} // namespace Kelvo
